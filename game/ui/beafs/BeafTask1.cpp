/*
 * Runs one chain of callbacks in which each stage starts the next: entry tweens, hammer blows,
 * salt pour, pepper pour, completion. The member step is the shared phase that gates both taps and
 * ticks, while takesTaps_ also closes the steak during a blow. Places saved in setup() before
 * anything is displaced serve later as tween targets and as the shakers' homes. The two pours are
 * built up front but enabled only once their shaker has slid in.
 */
#include "game/ui/beafs/BeafTask1.hpp"

#include "engine/library/Library.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/particleViews/HeiHuJiaoItem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/ui/families/presets/ShakerPourPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

constexpr double kShakerEntryDx = 1920;
}  // namespace

void BeafTask1::setup() {
    retrieveView({{"ban", ban},
                  {"beaf", beaf},
                  {"hammer", hammer},
                  {"mark", mark},
                  {"markLayer", markLayer},
                  {"salt", salt},
                  {"saltAni", saltAni},
                  {"heiHuJiao", heiHuJiao},
                  {"heiHuJiaoAni", heiHuJiaoAni},
                  {"d_salt", d_salt},
                  {"d_heiHuJiao", d_heiHuJiao}});
    // Must come before the dy shifts below: start() and arrive() tween back to these saved places,
    // so saving later would make the off-stage positions the targets.
    savePos(ban, beaf, hammer, mark, salt, saltAni, heiHuJiao, heiHuJiaoAni);

    setProps(ban, {{"dy", 1200}});
    if (beaf) beaf->gotoAndStop(1);
    setProps(beaf, {{"dy", -2000}});
    hideObjs(hammer, mark, salt, saltAni, heiHuJiao, heiHuJiaoAni, d_salt, d_heiHuJiao);
    if (markLayer) {
        holder = std::dynamic_pointer_cast<engine::MovieClip>(markLayer->getChildByName("holder"));
        dents = std::dynamic_pointer_cast<engine::MovieClip>(markLayer->getChildByName("dents"));
        markLayer->setMouseEnabled(false);
        markLayer->setMouseChildren(false);
        // Index 2 exists only with at least three children, hence the count check.
        if (view->numChildren() > 2) view->setChildIndex(markLayer.get(), 2);
    }
    step = STEP_BEAF;

    // The rows read posObj and the retrieved clips, so they are built after both are filled.
    saltPour = ZonePour::create(view, saltRow(), guard<BeafTask1>(&BeafTask1::onSaltPoured),
                                guard<BeafTask1>(&BeafTask1::onSaltGone));
    pepperPour = ZonePour::create(view, pepperRow(), guard<BeafTask1>(&BeafTask1::onPepperPoured),
                                  guard<BeafTask1>(&BeafTask1::onPepperGone));
}

ZonePourMember BeafTask1::shakerRow(const std::shared_ptr<engine::MovieClip>& shaker,
                                    const std::shared_ptr<engine::MovieClip>& tilt, bool hintAtEnable) {
    // Stays at 0, 0 with no rotation when the shaker is missing or has no saved place.
    Place home;
    if (shaker) {
        if (auto it = posObj.find(shaker->name()); it != posObj.end()) home = it->second;
    }
    return presets::shakerPourRow(shaker, home, tilt, PourZone::around(beaf, -111, -50, -210), HINT_OWNER,
                                  hintAtEnable);
}

ZonePourMember BeafTask1::saltRow() {
    Member m = shakerRow(salt, saltAni, true);
    presets::shakerGrainsLayer(m, d_salt);
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.loopSound = "fx_dao_yan";
    m.exit.removeTool = true;
    return m;
}

ZonePourMember BeafTask1::pepperRow() {
    Member m = shakerRow(heiHuJiao, heiHuJiaoAni, false);
    presets::shakerGrainsLayer(m, d_heiHuJiao);
    m.flow.itemClass = ParticleSystem::ItemClass::of<HeiHuJiaoItem>();
    m.flow.loopSound = "fx_dao_hei_hu_jiao";
    return m;
}

// The board moves from 1 s to 1.5 s and the steak from 2 s to 2.1 s; tapping opens only from the
// steak's completion callback.
void BeafTask1::start() {
    if (ban)
        tweenTo(ban, 0.5, {{"y", posObj["ban"].y}}, TweenOptions().delay(1).ease(Ease::backOut(1.4)));
    if (beaf)
        tweenTo(beaf, 0.1, {{"y", posObj["beaf"].y}},
                TweenOptions().delay(2).onComplete(guard<BeafTask1>(&BeafTask1::onSteakLanded)));
    LogApp::getInstance()->logEvent("牛排step1");
}

void BeafTask1::onSteakLanded() {
    hitCount = 0;
    if (hammer) {
        hammer->setX(hammer->x() + 500);
        hammer->setAlpha(0);
        hammer->setVisible(true);
        // The hammer is drawn over the steak during a blow, so it must not catch pointer hits
        // itself.
        hammer->setMouseEnabled(false);
        hammer->setMouseChildren(false);
    }
    takesTaps_ = true;
    listenPointer(beaf, "mouseDown", &BeafTask1::onSteakDown);
    HintController::getInstance()->showClick(FIRST_TAP_HINT, 500, HINT_OWNER);
}

// One tap starts one blow: the flag drops here and rises again in onHammerFaded(), so taps in
// between are ignored. The swing ends 0.5 s after the tap (0.2 s delay plus 0.3 s turn).
void BeafTask1::onSteakDown(engine::PointerEvent& e) {
    if (!takesTaps_ || step != STEP_BEAF || !hammer) return;
    HintController::getInstance()->removeClick(HINT_OWNER);
    takesTaps_ = false;
    // Kept in view coordinates because onSwingEnd() needs the point after the swing. A tap at
    // (900, 500) puts the hammer at (1357, 605).
    tapPt_ = view->globalToLocal({e.stageX, e.stageY});
    hammer->setPosition(tapPt_.x + HAMMER_OFFSET.x, tapPt_.y + HAMMER_OFFSET.y);
    tweenTo(hammer, 0.2, {{"alpha", 1}});
    tweenTo(hammer, 0.3, {{"rotation", -32}},
            TweenOptions().delay(0.2).onComplete(guard<BeafTask1>(&BeafTask1::onSwingEnd)));
}

void BeafTask1::onSwingEnd() {
    // Clears what is left of the swing before the return and fade tweens start; killing after them
    // would also drop the fade, whose completion continues the step.
    engine::tween::killTweensOf(hammer);
    tweenTo(hammer, 0.2, {{"rotation", 0}});
    if (holder && markLayer) {
        if (auto dent = engine::Library::main().createClip(MARK_CLASS)) {
            // The tap point is in view coordinates, so it goes through global space to reach the
            // layer's own.
            const engine::Point at = markLayer->globalToLocal(view->localToGlobal(tapPt_));
            dent->setPosition(at.x, at.y);
            dent->setMouseEnabled(false);
            holder->addChild(dent);
            tweenTo(dent, 1, {{"alpha", 0}});
            if (dents) {
                if (auto lasting = engine::Library::main().createClip(DENT_CLASS)) {
                    lasting->setPosition(at.x, at.y);
                    lasting->setMouseEnabled(false);
                    dents->addChild(lasting);
                }
            }
        }
    }
    // Frame 1 is the resting pose set in setup(); each blow restarts the clip from frame 2.
    if (beaf) beaf->gotoAndPlay(2);
    ++hitCount;
    tweenTo(hammer, 0.5, {{"alpha", 0}}, TweenOptions().onComplete(guard<BeafTask1>(&BeafTask1::onHammerFaded)));
}

void BeafTask1::onHammerFaded() {
    // Blows are counted at the swing's end, so counts 1 to 4 reopen the steak for a tap and the
    // fifth goes on to the seasoning.
    if (hitCount < HITS) {
        takesTaps_ = true;
        HintController::getInstance()->showClick(TAP_HINT, 500, HINT_OWNER);
        return;
    }
    unlistenPointer(beaf.get(), "mouseDown");
    if (beaf) showStarsAt({beaf->x(), beaf->y()}, true);
    delayedCall(0.5, engine::tween::Callback(weakSelf<BeafTask1>(), [weak = weakSelf<BeafTask1>()] {
                    if (auto self = weak.lock(); self && !self->isDestroyed())
                        self->arrive(self->salt, STEP_SALT, self->saltPour);
                }));
}

void BeafTask1::arrive(const std::shared_ptr<engine::MovieClip>& shaker, int phase, std::shared_ptr<ZonePour> pour) {
    // The phase is set before the slide, so tick() already reaches this pour while its shaker is
    // still coming in.
    step = phase;
    if (!shaker || !pour) return;
    const Place& home = posObj[shaker->name()];
    // With a home x of 800 the shaker starts at 2720 and slides left to 800.
    shaker->setPosition(home.x + kShakerEntryDx, home.y);
    shaker->setVisible(true);
    // The tween holds the pour weakly, so a pending slide does not keep it alive after the step
    // lets it go.
    std::weak_ptr<ZonePour> weakPour = pour;
    tweenTo(shaker, 0.5, {{"x", home.x}},
            TweenOptions().ease(Ease::backOut(1.3)).onComplete(guard<BeafTask1>([weakPour](BeafTask1&) {
                if (auto p = weakPour.lock()) p->enable();
            })));
}

void BeafTask1::tick(const TickInfo& info) {
    // Ticks can still arrive after destroy(), when the pours have been destroyed too.
    if (isDestroyed()) return;
    if (step == STEP_SALT && saltPour) saltPour->tick(info);
    else if (step == STEP_HEI_HU_JIAO && pepperPour) pepperPour->tick(info);
}

// With no phase set, tick() drives neither pour until onSaltGone() brings in the pepper.
void BeafTask1::onSaltPoured() { step = STEP_NOTHING; }

void BeafTask1::onSaltGone() { arrive(heiHuJiao, STEP_HEI_HU_JIAO, pepperPour); }

void BeafTask1::onPepperPoured() { step = STEP_NOTHING; }

void BeafTask1::onPepperGone() {
    if (beaf) showStarsAt({beaf->x(), beaf->y()}, true);
    LogApp::getInstance()->logEvent("牛排step1结束");
    taskComplete();
}

void BeafTask1::onDestroy() {
    HintController::getInstance()->removeClick(HINT_OWNER);
    // The pour rows show their hints under the same owner, so both kinds are cleared here.
    HintController::getInstance()->removeSlide(HINT_OWNER);
    // The pours are separate objects that the base's helpers do not release, so the step destroys
    // them itself.
    for (const auto& f : {saltPour, pepperPour})
        if (f) f->destroy();
}

}  // namespace game
