/*
 * Runs the seasoning as one chain of callbacks, where the end of a tween or pour starts the next
 * part. setup() stores the resting places, moves or hides the pieces and builds both pours from
 * their rows; start() launches the chain. step selects which pour receives the ticks, and it is
 * STEP_NOTHING from the end of a pour until its shaker has left. The pepper's departure ends the
 * task.
 */
#include "game/ui/xueyu/XueYuTask1.hpp"

#include <string>

#include "game/LogApp.hpp"
#include "game/ui/particleViews/HeiHuJiaoItem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/ui/families/presets/ShakerPourPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

// How far the salt and then the pepper come from, to the right.
constexpr double kSaltEntryDx = 800;
constexpr double kPepperEntryDx = 1920;
}  // namespace

void XueYuTask1::setup() {
    retrieveView({{"ban", ban},
                  {"xueYu", xueYu},
                  {"salt", salt},
                  {"heiHuJiao", heiHuJiao},
                  {"saltAni", saltAni},
                  {"heiHuJiaoAni", heiHuJiaoAni},
                  {"d_salt", d_salt},
                  {"d_heiHuJiao", d_heiHuJiao}});
    // The resting places must be stored before setProps() shifts anything, since the tweens and
    // shakerRow() read them back from posObj.
    savePos(ban, xueYu, salt, heiHuJiao);

    setProps(ban, {{"dy", 1200}, {"alpha", 0}});
    setProps(xueYu, {{"dy", -2000}, {"alpha", 0}});
    hideObjs(saltAni, heiHuJiao, heiHuJiaoAni, d_salt, d_heiHuJiao);
    setProps(salt, {{"dx", kSaltEntryDx}, {"alpha", 0}});
    step = STEP_NOTHING;

    // Built after savePos(), because the rows look up the shakers' homes right here.
    saltPour = ZonePour::create(view, saltRow(), guard<XueYuTask1>(&XueYuTask1::onSaltPoured),
                                guard<XueYuTask1>(&XueYuTask1::onSaltGone));
    pepperPour = ZonePour::create(view, pepperRow(), guard<XueYuTask1>(&XueYuTask1::onPepperPoured),
                                  guard<XueYuTask1>(&XueYuTask1::onPepperGone));
}

ZonePourMember XueYuTask1::shakerRow(const std::shared_ptr<engine::MovieClip>& shaker,
                                     const std::shared_ptr<engine::MovieClip>& tilt, bool hintAtEnable) {
    // A null shaker, or one without a stored place, keeps a default Place; find() avoids adding an
    // empty entry to posObj.
    Place home;
    if (shaker) {
        if (auto it = posObj.find(shaker->name()); it != posObj.end()) home = it->second;
    }
    return presets::shakerPourRow(shaker, home, tilt, PourZone::around(xueYu, -120, -51, -211), HINT_OWNER,
                                  hintAtEnable);
}

ZonePourMember XueYuTask1::saltRow() {
    ZonePourMember m = shakerRow(salt, saltAni, true);
    presets::shakerGrainsLayer(m, d_salt);
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.loopSound = "fx_dao_yan";
    m.exit.removeTool = true;
    return m;
}

ZonePourMember XueYuTask1::pepperRow() {
    ZonePourMember m = shakerRow(heiHuJiao, heiHuJiaoAni, false);
    presets::shakerGrainsLayer(m, d_heiHuJiao);
    m.flow.itemClass = ParticleSystem::ItemClass::of<HeiHuJiaoItem>();
    m.flow.loopSound = "fx_dao_hei_hu_jiao";
    return m;
}

void XueYuTask1::start() {
    LogApp::getInstance()->logEvent(START_LABEL);
    // Counted from start(), the board moves from 1 to 1.5 s and the fish from 2 to 2.1 s, so the
    // board is in place first. The fish's completion carries the chain on.
    if (ban)
        tweenTo(ban, 0.5, {{"y", posObj["ban"].y}, {"alpha", 1}}, TweenOptions().delay(1).ease(Ease::backOut(1.4)));
    if (xueYu)
        tweenTo(xueYu, 0.1, {{"y", posObj["xueYu"].y}, {"alpha", 1}},
                TweenOptions().delay(2).onComplete(guard<XueYuTask1>(&XueYuTask1::onFishLanded)));
}

void XueYuTask1::onFishLanded() {
    // Set 3.5 s before the shaker arrives (3 s delay plus 0.5 s slide), so saltPour gets ticks
    // before onSaltIn() enables it.
    step = STEP_SALT;
    if (!salt) return;
    tweenTo(salt, 0.5, {{"x", posObj["salt"].x}, {"alpha", 1}},
            TweenOptions().delay(3).ease(Ease::backOut(1.3)).onComplete(guard<XueYuTask1>(&XueYuTask1::onSaltIn)));
}

void XueYuTask1::onSaltIn() { saltPour->enable(); }

// Stops the ticks to saltPour while the shaker is still leaving.
void XueYuTask1::onSaltPoured() { step = STEP_NOTHING; }

void XueYuTask1::onSaltGone() {
    step = STEP_HEI_HU_JIAO;
    if (!heiHuJiao) return;
    const Place& home = posObj["heiHuJiao"];
    // The pepper was hidden at its home, so it is moved out before it is shown, or it would flash
    // there. With a home x of 300 it starts at 2220.
    heiHuJiao->setPosition(home.x + kPepperEntryDx, home.y);
    heiHuJiao->setVisible(true);
    tweenTo(heiHuJiao, 0.5, {{"x", home.x}},
            TweenOptions().ease(Ease::backOut(1.3)).onComplete(guard<XueYuTask1>(&XueYuTask1::onPepperIn)));
}

void XueYuTask1::onPepperIn() { pepperPour->enable(); }

void XueYuTask1::onPepperPoured() { step = STEP_NOTHING; }

void XueYuTask1::onPepperGone() {
    if (xueYu) showStarsAt({xueYu->x(), xueYu->y()}, true);
    LogApp::getInstance()->logEvent(std::string(START_LABEL) + "结束");
    taskComplete();
}

void XueYuTask1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_SALT && saltPour) saltPour->tick(info);
    else if (step == STEP_HEI_HU_JIAO && pepperPour) pepperPour->tick(info);
}

void XueYuTask1::onDestroy() {
    // Either pour is null if setup() has not run.
    for (const auto& p : {saltPour, pepperPour})
        if (p) p->destroy();
}

}  // namespace game
