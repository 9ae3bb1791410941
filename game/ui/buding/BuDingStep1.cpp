/*
 * Drives the caramel step as a chain of callbacks between five helpers, which setup() builds once
 * from the rows returned by the Row methods. The member step records how far the chain has come,
 * and most handlers test it first, so a callback that comes at another point does nothing. Each
 * pour reports twice: the poured handler only advances step, and the gone handler then starts what
 * comes next. setup() has to run before start() and tick(), which use the helpers without null
 * checks.
 */
#include "game/ui/buding/BuDingStep1.hpp"

#include "game/ui/families/presets/ZonePourPresets.hpp"
#include "game/ui/particleViews/WaterItem.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

constexpr engine::Point kKnobHint{1340, 961};
constexpr engine::Point kStars{963, 528};
}  // namespace

// The order matters: clips are looked up first, then their places saved, then the rows built,
// because the rows read both the clip members and posObj while they are being made.
void BuDingStep1::setup() {
    retrieveView({{"switcher", switcher},
                  {"t_water", t_water},
                  {"t_sugar", t_sugar},
                  {"sugarAni", sugarAni},
                  {"waterAni", waterAni},
                  {"chanzi", chanzi},
                  {"contentView", contentView}});
    if (contentView) {
        water = contentView->getChildByName("water");
        sugar = contentView->getChildByName("sugar");
        tangShui = contentView->getChildByName("tangShui");
        jiaoTang = contentView->getChildByName("jiaoTang");
        jiaoTangPao = contentView->getChildByName("jiaoTangPao");
    }
    hideObjs(t_water, t_sugar, sugarAni, waterAni, chanzi);
    // Water and sugar start at scale 0 because their pours grow them by scale; the other three
    // layers are faded, so they start at alpha 0 instead.
    for (const auto& layer : {water, sugar}) {
        if (!layer) continue;
        layer->setScaleX(0);
        layer->setScaleY(0);
    }
    for (const auto& layer : {tangShui, jiaoTang, jiaoTangPao})
        if (layer) layer->setAlpha(0);
    savePos(t_water, t_sugar, chanzi);

    // Both uses of the knob exist from the start (each stops it on frame 1
    // now); the second only listens once the caramel is done.
    knobOn = StoveSwitch::create(view, knobOnRow(), guard<BuDingStep1>(&BuDingStep1::onStoveOn));
    knobOff = StoveSwitch::create(view, knobOffRow(), guard<BuDingStep1>(&BuDingStep1::onStoveOff));
    waterPour = ZonePour::create(view, waterRow(), guard<BuDingStep1>(&BuDingStep1::onWaterPoured),
                                 guard<BuDingStep1>(&BuDingStep1::onWaterGone));
    sugarPour = ZonePour::create(view, sugarRow(), guard<BuDingStep1>(&BuDingStep1::onSugarPoured),
                                 guard<BuDingStep1>(&BuDingStep1::onSugarGone));
    stir = StirCount::create(view, stirRow(), guard<BuDingStep1>(&BuDingStep1::onSpatulaIn),
                             guard<BuDingStep1>(&BuDingStep1::onCaramelReady));
    stir->setOnPhaseEnd(guard<BuDingStep1>(&BuDingStep1::onSyrupReady));
}

StoveSwitchMember BuDingStep1::knobOnRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.onFrame = 4;
    m.sound.clear();
    m.hint = StoveSwitchMember::ClickHint{kKnobHint, 1000, HINT_KEY};
    m.attract = true;
    return m;
}

// Pressed again after the caramel, the knob goes back to off.
StoveSwitchMember BuDingStep1::knobOffRow() {
    StoveSwitchMember m = knobOnRow();
    m.onFrame = 1;
    m.attract = false;
    return m;
}

ZonePourMember BuDingStep1::waterRow() {
    Member m;
    m.hold.tool = t_water;
    m.hold.mode = Member::Hold::Mode::Own;
    m.hold.home = posObj["t_water"];
    m.zone = PourZone::rect(817, 1180, 618, 290);
    m.flow.emitterOffset = {-10, 20};
    m.flow.emitterOnlyInZone = true;
    // The jug leans to -64 degrees in 0.5 s to pour and takes as long to come back upright.
    m.tilt.on = true;
    m.tilt.rotation = -64;
    m.tilt.sec = 0.5;
    m.tilt.restRotation = 0;
    m.tilt.backSec = 0.5;
    m.flow.itemClass = ParticleSystem::ItemClass::of<WaterItem>();
    m.flow.particles = presets::puddingLiquidParticles(100, 1000, 796);
    m.flow.made = Member::Flow::Made::AtEnable;
    m.durationMs = 3000;
    m.growth.layers = {LayerRule::scale(water)};
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.5;
    m.release.ease = Ease::linear();
    m.release.rotation = 0;
    m.exit.hideTool = true;
    m.exit.mover = Member::Exit::Mover::None;
    // The jug asks for no hint, but its grab clears the sugar's key too.
    m.hint.enabled = true;
    m.hint.atEnable = false;
    m.hint.owner = HINT_KEY;
    return m;
}

// The preset fills the row first; the lines after it override single fields, so they have to stay
// below the call.
ZonePourMember BuDingStep1::sugarRow() {
    Member m = presets::puddingSugarBag(t_sugar, sugarAni, posObj["t_sugar"], PourZone::rect(920, 1281, 631, 220),
                                {LayerRule::scale(sugar)}, 796);
    m.flow.emitterOnlyInZone = false;
    m.hint.enabled = true;
    m.hint.from = engine::Point{1686, 906};
    m.hint.to = {1060, 392};
    m.hint.delayMs = 2000;
    m.hint.owner = HINT_KEY;
    m.hint.atEnable = true;
    return m;
}

StirCountMember BuDingStep1::stirRow() {
    StirCountMember m;
    m.tool = chanzi;
    // Without a spatula clip hitMc keeps its default value, so the row can still be built.
    if (chanzi) m.hitMc = chanzi->getChildByName("hitMc");
    m.content = contentView;
    m.turns = true;
    StirCountMember::Phase syrup;
    syrup.resultLayer = tangShui;
    syrup.fadingLayers = {water, sugar};
    syrup.followerLayers = {jiaoTangPao};
    // Counted from 0 in steps of 0.015, 65 steps give 0.975 and 66 give 0.99, the first value
    // above 0.98.
    syrup.step = 0.015;
    syrup.threshold = 0.98;
    syrup.strict = true;
    syrup.endAlpha = 1;
    syrup.hideAtEnd = {water, sugar};
    StirCountMember::Phase caramel;
    caramel.resultLayer = jiaoTang;
    // The syrup layer that the first phase brought up is what this phase fades out, so the two
    // phases cannot change places.
    caramel.fadingLayers = {tangShui};
    caramel.step = 0.015;
    caramel.threshold = 0.98;
    caramel.strict = true;
    m.phases = {syrup, caramel};
    m.entry.home = posObj["chanzi"];
    m.entry.dx = -1000;
    m.entry.sec = 0.5;
    m.entry.ease = Ease{};
    m.entry.fromAlpha = 0;
    return m;
}

// Asks the pour that step points to; in the other steps, or before that pour exists, the answer is
// HELD.
int BuDingStep1::objStatus() const {
    if (step == STEP_WATER && waterPour) return waterPour->objStatus();
    if (step == STEP_SUGAR && sugarPour) return sugarPour->objStatus();
    return ZonePour::HELD;
}

void BuDingStep1::start() {
    step = STEP_WATER;
    knobOn->arm();
}

// Just one helper is ticked per frame. The bubbles get the last branch, so they keep being ticked
// after onSyrupReady() has stopped them, and before onSpatulaIn() the null test skips them.
void BuDingStep1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (step == STEP_WATER) waterPour->tick(info);
    else if (step == STEP_SUGAR) sugarPour->tick(info);
    else if (paoPao) paoPao->tick(info);
}

// The jug starts 800 to the right of its saved x, transparent, and its pour is enabled only when
// the slide has ended.
void BuDingStep1::onStoveOn() {
    if (step != STEP_WATER || !t_water) return;
    const Place& home = posObj["t_water"];
    setProps(t_water, {{"visible", true}, {"alpha", 0}, {"x", home.x + 800}});
    tweenTo(t_water, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().onComplete(guard<BuDingStep1>([](BuDingStep1& s) { s.waterPour->enable(); })));
}

void BuDingStep1::onWaterPoured() { step = STEP_SUGAR; }

// Expects STEP_SUGAR, not STEP_WATER, because onWaterPoured() has already moved step on by the
// time the jug is gone.
void BuDingStep1::onWaterGone() {
    if (step != STEP_SUGAR || !t_sugar) return;
    const Place& home = posObj["t_sugar"];
    setProps(t_sugar, {{"visible", true}, {"alpha", 0}, {"x", home.x + 1000}});
    tweenTo(t_sugar, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().ease(Ease::backOut(1.4)).onComplete(guard<BuDingStep1>([](BuDingStep1& s) {
                s.sugarPour->enable();
            })));
}

void BuDingStep1::onSugarPoured() { step = STEP_JIA_RE; }

void BuDingStep1::onSugarGone() {
    if (step == STEP_JIA_RE) stir->begin();
}

void BuDingStep1::onSpatulaIn() {
    if (step != STEP_JIA_RE || !contentView) return;
    paoPao = std::make_shared<PaoPaoManager>();
    paoPao->setPosition(0, 9);
    contentView->addChild(paoPao);
    paoPao->start();
    if (tangShui) tangShui->setAlpha(0);
}

// Moving step on here is what lets onCaramelReady() arm the second knob press; without it the step
// could not end.
void BuDingStep1::onSyrupReady() {
    step = STEP_JIAO_BAN2;
    if (paoPao) paoPao->stop();
}

void BuDingStep1::onCaramelReady() {
    if (step == STEP_JIAO_BAN2) knobOff->arm();
}

void BuDingStep1::onStoveOff() {
    if (step != STEP_JIAO_BAN2) return;
    showStarsAt(kStars, true);
    taskComplete();
}

// The helpers are null until setup() has built them, hence the test before each destroy().
void BuDingStep1::onDestroy() {
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{knobOn, knobOff, waterPour, sugarPour, stir})
        if (f) f->destroy();
}

}  // namespace game
