/*
 * Runs the dough step as a chain of callbacks in which each ingredient must leave before the next
 * one comes in. setup() finds the clips, saves their home places and builds three pours and a
 * whisk from the member rows. start() then slides in the flour; each arrival enables its pour, and
 * each departure advances `step` and brings in the next tool, until the whisk ends the task.
 * `step` also decides which pour tick() drives, so it has to change together with the tool.
 */
#include "game/ui/pizza/PizzaTask1.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/ui/families/presets/SlideHintPresets.hpp"
#include "game/ui/families/presets/WhiskRingPresets.hpp"
#include "game/ui/particleViews/GanLanYouItem.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kToolEase = Ease::backOut(1.5);

// Only the spread and the lifespan differ between ingredients: flour and oil use 30 and 800, sugar
// 45 and 1000.
ParticleSystem::Config pourConfig(double angleVariance, double lifespan) {
    return {
        // clang-format off
        {"emitAngle", 90},
        {"emitAngleVariance", angleVariance},
        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", lifespan},
        {"lifespanVariance", 0},
        {"createInterval", 0},
        {"createVars", 0},
        {"maxY", 800},
        // clang-format on
    };
}
}  // namespace

void PizzaTask1::setup() {
    retrieveView({{"t_mianFen", mianFen},
                  {"t_ganLanYou", ganLanYou},
                  {"t_sugar", sugar},
                  {"sugarAni", sugarAni},
                  {"mianFenAni", mianFenAni},
                  {"ganLanYouAni", ganLanYouAni},
                  {"daDanQi", daDanQi},
                  {"productView", productView},
                  {"musicSymbol", musicSymbol}});
    if (productView) {
        flourLayer = productView->getChildByName("mianFen");
        oilLayer = productView->getChildByName("ganLanYou");
        sugarLayer = productView->getChildByName("sugar");
        completeView = productView->getChildByName("completeView");
        jiaoBanView = productView->getChildByName("jiaoBanView");
    }
    // Homes are saved before the flour is shifted below; otherwise the shifted x would become its
    // home, and the slide would end 1920 units too far right.
    savePos(ganLanYou, sugar, mianFen, daDanQi);
    hideObjs(ganLanYou, sugar, mianFen, mianFenAni, ganLanYouAni, sugarAni, daDanQi, sugarLayer, oilLayer, flourLayer,
             completeView, jiaoBanView, musicSymbol);  // the game shows when the whisk is there
    if (mianFen) {
        mianFen->setX(posObj["t_mianFen"].x + FLOUR_START_DX);
        mianFen->setVisible(true);
    }
    step = STEP_MIAN_FEN;

    // The rows copy clip pointers, layers and saved homes, so they can be built only after the
    // lookups and savePos() above. toolRow() also calls shared_from_this(), which needs a
    // shared_ptr to own the task already.
    flourPour = ZonePour::create(view, flourRow(), {}, guard<PizzaTask1>(&PizzaTask1::onFlourGone));
    oilPour = ZonePour::create(view, oilRow(), {}, guard<PizzaTask1>(&PizzaTask1::onOilGone));
    sugarPour = ZonePour::create(view, sugarRow(), {}, guard<PizzaTask1>(&PizzaTask1::onSugarGone));
    whisk = WhiskRing::create(view, whiskRow(), guard<PizzaTask1>(&PizzaTask1::onWhisked));
}

// What the three pours share: the pour time, the particles made at the first
// accepted touch with the layer shown at its start value, and the slide hint.
ZonePourMember PizzaTask1::toolRow(const std::shared_ptr<engine::MovieClip>& tool) {
    Member m;
    m.hold.tool = tool;
    if (tool) m.hold.home = posObj[tool->name()];
    m.hold.pressEffect = false;
    m.flow.made = Member::Flow::Made::AtTouch;
    m.growth.showOnFirstTouch = true;
    m.durationMs = 3000;
    m.hint = presets::batterHint(HintOwner(shared_from_this()));
    return m;
}

// The bag goes from 76 degrees to 0 in the zone and back to 76 outside it. Release and exit use
// the same rest angle, so a new angle must reach all three.
ZonePourMember PizzaTask1::flourRow() {
    Member m = toolRow(mianFen);
    m.hold.mode = Member::Hold::Mode::Own;
    m.zone = PourZone::rect(1069, 1455, 586, 217);
    m.flow.emitterOffset = {-160, 110};
    m.tilt.on = true;
    m.tilt.rotation = 0;
    m.tilt.sec = 0.3;
    m.tilt.restRotation = FLOUR_REST;
    m.tilt.backSec = 0.3;
    m.flow.itemClass = ParticleSystem::ItemClass::of<MianFenItem>();
    m.flow.particles = pourConfig(30, 800);
    m.growth.layers = {LayerRule::scale(flourLayer)};
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.3;
    m.release.rotation = FLOUR_REST;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 600;
    m.exit.alpha = 0;
    m.exit.rotation = FLOUR_REST;
    m.exit.sec = 0.5;
    m.exit.removeTool = true;
    return m;
}

// Starts from the flour row and replaces what differs, so later edits to the flour's particles,
// timings or exit distance change the oil too. The oil layer grows by alpha, the flour layer by
// scale.
ZonePourMember PizzaTask1::oilRow() {
    Member m = flourRow();
    m.hold.tool = ganLanYou;
    if (ganLanYou) m.hold.home = posObj[ganLanYou->name()];
    m.zone = PourZone::rect(1118, 1520, 646, 277);
    m.flow.emitterOffset = {-210, 50};
    m.tilt.restRotation = OIL_REST;
    m.flow.itemClass = ParticleSystem::ItemClass::of<GanLanYouItem>();
    m.growth.layers = {LayerRule::alpha(oilLayer)};
    m.release.rotation = OIL_REST;
    m.exit.rotation = OIL_REST;
    return m;
}

// Because the proxy is what moves, a release sends it back to the tool's position and hides it,
// and the exit hides it before the tool itself slides 800 units away.
ZonePourMember PizzaTask1::sugarRow() {
    Member m = toolRow(sugar);
    m.hold.proxy = sugarAni;
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    m.hold.hideToolOnPress = false;
    m.hold.proxyRotation = 0;
    m.zone = PourZone::rect(1058, 1398, 613, 277);
    m.flow.emitterOffset = {-120, 50};
    m.tilt.on = false;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.particles = pourConfig(45, 1000);
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::ToolPosition;
    m.release.sec = 0.3;
    m.release.rotation = 0;
    m.release.hideAfter = true;
    m.exit.hideProxy = true;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.rotation = 34;
    m.exit.sec = 0.5;
    m.exit.removeTool = true;
    return m;
}

WhiskRingMember PizzaTask1::whiskRow() {
    WhiskRingMember m = presets::musicNotesWhisk(daDanQi, productView, musicSymbol, completeView);
    m.fadingLayer = flourLayer;
    // Looked up with find(), so a missing entry leaves the preset's home untouched.
    if (auto it = posObj.find("daDanQi"); it != posObj.end()) m.entry.home = it->second;
    m.entry.ease = kToolEase;
    m.entry.gameAtArrival = true;
    return m;
}

std::shared_ptr<ZonePour> PizzaTask1::currentPour() const {
    switch (step) {
        case STEP_MIAN_FEN: return flourPour;
        case STEP_GAN_LAN_YOU: return oilPour;
        case STEP_SUGAR: return sugarPour;
        default: return nullptr;
    }
}

void PizzaTask1::start() {
    LogApp::getInstance()->logEvent("披萨step1开始");
    arrive(mianFen, FLOUR_START_DX, 1, guard<PizzaTask1>(&PizzaTask1::onFlourArrived));
}

void PizzaTask1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    // The local shared_ptr keeps the pour alive through its own tick, even if a callback changes
    // `step`. The whisk gets no ticks from here.
    if (auto pour = currentPour()) pour->tick(info);
}

// Places the tool dx from home at its resting rotation, then tweens x alone. With dx 800 it starts
// at home.x + 800, runs slightly past home and settles back within 0.5 s. A null tool returns
// without calling `then`, so the chain does not advance.
void PizzaTask1::arrive(const std::shared_ptr<engine::MovieClip>& tool, double dx, double delaySec,
                        engine::tween::Callback then) {
    if (!tool) return;
    const Place& home = posObj[tool->name()];
    tool->setPosition(home.x + dx, home.y);
    tool->setRotation(home.rotation);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}}, TweenOptions().delay(delaySec).ease(kToolEase).onComplete(std::move(then)));
}

void PizzaTask1::onFlourArrived() { flourPour->enable(); }

void PizzaTask1::onFlourGone() {
    // Set before the slide, so ticks already go to the oil pour while the bottle is coming in.
    step = STEP_GAN_LAN_YOU;
    arrive(ganLanYou, TOOL_ENTRY_DX, 0, guard<PizzaTask1>(&PizzaTask1::onOilArrived));
}

void PizzaTask1::onOilArrived() { oilPour->enable(); }

void PizzaTask1::onOilGone() {
    step = STEP_SUGAR;
    arrive(sugar, TOOL_ENTRY_DX, 0, guard<PizzaTask1>(&PizzaTask1::onSugarArrived));
}

void PizzaTask1::onSugarArrived() { sugarPour->enable(); }

void PizzaTask1::onSugarGone() {
    step = STEP_JIAO_BAN;
    // The whisk brings itself in through its row's entry settings, so arrive() is not used here.
    whisk->begin();
}

void PizzaTask1::onWhisked() {
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent("披萨step1结束");
    taskComplete();
}

void PizzaTask1::onDestroy() {
    // Entries are null when setup() has not run, hence the check.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{flourPour, oilPour, sugarPour, whisk})
        if (f) f->destroy();
}

}  // namespace game
