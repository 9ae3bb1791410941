/*
 * Drives the pasta boiling as a chain of callbacks over five interaction objects: a stove switch,
 * two pours and two drops. setup() builds them from their rows and start() arms just the stove;
 * from there each callback brings in the next tool through enterTool() and enables its object once
 * the tool has arrived. step decides which pour gets ticks and when the finished ramp of the boil
 * may bring the pasta. The boil is made after the salt, is ticked in whatever step follows, and
 * its slide out of view ends the task.
 */
#include "game/ui/yimian/YiMianTask2.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/ui/families/presets/ZonePourPresets.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/ui/particleViews/WaterItem.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

constexpr const char* kHintOwner = "yimian2";
// Every tool comes from this far right of its place.
constexpr double kToolEntryDx = 1000;
constexpr int kPourMs = 5000;
constexpr engine::Point kToolHintFrom{1687, 871};
constexpr engine::Point kPotHintTo{920, 432};

ParticleSystem::Config waterConfig() {
    return {
        // clang-format off
        {"maxParticles", 100},  {"emitAngle", 100},       {"speed", 200},         {"emitAngleVariance", 30},
        {"gravity", ParticleSystem::XY{0, 0}},             {"lifespan", 1000},     {"lifespanVariance", 0},
        {"createInterval", 0},  {"createVars", 0},        {"startScale", 0.8},    {"startScaleVars", 0.4},
        {"endScale", 1.5},      {"endScaleVars", 0.2},    {"startParticles", 20}, {"maxY", 726},
        // clang-format on
    };
}

ParticleSystem::Config saltConfig() {
    return {
        // clang-format off
        {"emitAngle", 90},      {"emitAngleVariance", 70}, {"gravity", ParticleSystem::XY{0, 9.8}},
        {"lifespan", 1000},     {"lifespanVariance", 500}, {"speed", 100},
        {"createInterval", 0},  {"createVars", 0},         {"maxParticles", 200},
        {"startAlpha", 1},      {"endAlpha", 1},           {"startScale", 0.3},
        {"startScaleVars", 0.3}, {"endScale", 0.3},        {"endScaleVars", 0.3},
        {"fadeOut", 1000},      {"maxY", 726},
        // clang-format on
    };
}

// The hints made here share kHintOwner with the one onWaterIn() shows, so one removeSlide() in
// onDestroy() covers them.
SlideHint slideHint(engine::Point from, engine::Point to) {
    SlideHint h;
    h.enabled = true;
    h.from = from;
    h.to = to;
    h.delayMs = 1000;
    h.owner = kHintOwner;
    return h;
}

// The pour values the water and the salt share: the tool in the hand, its
// particles made when it is enabled, a silent pour of kPourMs, home
// (linear) after a release, out kToolEntryDx to the right fading (linear) at
// the end.
ZonePourMember pourBase(std::shared_ptr<engine::MovieClip> tool, const SubTaskBase::Place& home) {
    // The rows add what differs to this base: zone, emitter, tilt, particles and hint. A change
    // here reaches both the jug and the salt.
    ZonePourMember m = presets::toolInHandPour(std::move(tool), home, 0.5);
    m.flow.made = ZonePourMember::Flow::Made::AtEnable;
    m.durationMs = kPourMs;
    m.release.ease = Ease::linear();
    m.exit.dx = kToolEntryDx;
    m.exit.rotation = 0;
    m.exit.sec = 0.5;
    m.exit.ease = Ease::linear();
    return m;
}

// A tool dropped anywhere: what flies is its clip in the pot, shown at the
// tool's place while the tool hides, to that clip's own place.
ReleaseDropMember dropBase(std::shared_ptr<engine::MovieClip> tool, const SubTaskBase::Place& home,
                           std::shared_ptr<engine::MovieClip> inPot, const SubTaskBase::Place& inPotHome) {
    ReleaseDropMember m;
    m.clip = std::move(tool);
    m.home = home;
    m.transferClip = std::move(inPot);
    // The landing point is the pot clip's stored place, so savePos() must have run before a row is
    // built. The flight time is left to noodleRow() and strainerRow().
    m.flight.target = engine::Point{inPotHome.x, inPotHome.y};
    m.grab.scale = StepFamily::GRAB_SCALE;
    m.hint = slideHint(kToolHintFrom, kPotHintTo);
    return m;
}
}  // namespace

void YiMianTask2::setup() {
    retrieveView({{"switcher", switcher},
                  {"t_water", t_water},
                  {"t_salt", t_salt},
                  {"t_needle", t_needle},
                  {"t_loushao", t_loushao},
                  {"water", water},
                  {"mian", mian},
                  {"needle", needle},
                  {"loushao1", loushao1},
                  {"paopao", paopao},
                  {"waterAni", waterAni},
                  {"saltAni", saltAni},
                  {"guo", guo}});
    // These inner water layers are optional: getChildByName() may find nothing, so later uses
    // check for null.
    if (mian) mianWater = mian->getChildByName("water");
    if (needle) needleWater = needle->getChildByName("water");
    if (loushao1) loushaoWater = loushao1->getChildByName("water");
    // Stored before the rows are built and before any tool is moved; the rows and enterTool() take
    // their homes from posObj.
    savePos(switcher, t_water, t_loushao, t_needle, t_salt, mian, loushao1);
    // The knob and guo are left out of this list and so stay visible from the beginning.
    hideObjs(t_water, t_salt, t_needle, t_loushao, water, mian, needle, loushao1, paopao, waterAni, saltAni);
    if (paopao) paopao->gotoAndStop(1);

    stove = StoveSwitch::create(view, switchRow(), guard<YiMianTask2>(&YiMianTask2::onStoveOn));
    // Two callbacks with different moments: the first runs when the pouring is done, the second
    // when the jug has left, and it is the second that sends in the salt.
    waterPour = ZonePour::create(view, waterRow(), guard<YiMianTask2>(&YiMianTask2::onWaterPoured),
                                 guard<YiMianTask2>([](YiMianTask2& s) { s.enterTool(s.t_salt, &YiMianTask2::onSaltIn); }));
    // No callback for the salt's departure: the boil starts as soon as the pouring is done, and
    // nothing waits for the shaker to leave.
    saltPour = ZonePour::create(view, saltRow(), guard<YiMianTask2>(&YiMianTask2::onSaltPoured));
    ReleaseDrop::Hooks noodleHooks;
    noodleHooks.onReleased = guard<YiMianTask2>(&YiMianTask2::onNoodleReleased);
    noodle = ReleaseDrop::create(view, noodleRow(), std::move(noodleHooks));
    ReleaseDrop::Hooks strainerHooks;
    strainerHooks.onReleased = guard<YiMianTask2>(&YiMianTask2::onStrainerReleased);
    strainerHooks.onArrived = guard<YiMianTask2>(&YiMianTask2::onStrainerArrived);
    strainer = ReleaseDrop::create(view, strainerRow(), std::move(strainerHooks));
}

StoveSwitchMember YiMianTask2::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.onFrame = 4;
    m.sound.clear();
    m.hint = StoveSwitchMember::ClickHint{{1304, 922}, 1000, kHintOwner};
    return m;
}

ZonePourMember YiMianTask2::waterRow() {
    ZonePourMember m = pourBase(t_water, posObj["t_water"]);
    m.zone = PourZone::rect(674, 1307, 643, 34);
    m.flow.emitterOffset = {-10, 20};
    m.flow.emitterOnlyInZone = true;
    m.tilt.rotation = -64;
    m.flow.itemClass = ParticleSystem::ItemClass::of<WaterItem>();
    m.flow.particles = waterConfig();
    // The pour scales this layer up; onWaterIn() puts it at scale 0 first, so the growth begins
    // from nothing.
    m.growth.layers = {LayerRule::scale(water)};
    m.growth.spinLayer = water;
    m.growth.spinPerTick = WATER_SPIN;
    m.hint = slideHint(kToolHintFrom, kPotHintTo);
    return m;
}

ZonePourMember YiMianTask2::saltRow() {
    ZonePourMember m = pourBase(t_salt, posObj["t_salt"]);
    m.zone = PourZone::rect(776, 1284, 711, 36);
    // The holes at the origin, turned over.
    m.flow.emitterOffset = {-8, 18};
    // Unlike the water, the salt's emitter is not confined to the zone.
    m.flow.emitterOnlyInZone = false;
    m.tilt.rotation = -156;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.particles = saltConfig();
    // Same start and x as the water's hint, but the end lies 21 px lower (453 against 432).
    m.hint = slideHint(kToolHintFrom, {920, 453});
    return m;
}

ReleaseDropMember YiMianTask2::noodleRow() {
    ReleaseDropMember m = dropBase(t_needle, posObj["t_needle"], mian, posObj["mian"]);
    // The ease keeps the member's default here, while the strainer sets a linear one and takes 0.5
    // s.
    m.flight.sec = 0.3;
    return m;
}

ReleaseDropMember YiMianTask2::strainerRow() {
    ReleaseDropMember m = dropBase(t_loushao, posObj["t_loushao"], loushao1, posObj["loushao1"]);
    m.flight.sec = 0.5;
    m.flight.ease = Ease::linear();
    return m;
}

// Nothing else is started here; onStoveOn() sets the first step, so until the knob is turned
// tick() feeds no pour.
void YiMianTask2::start() { stove->arm(); }

// Places the hidden tool at its start before showing it, so it does not flash at home. With a home
// x of 600 it starts at 1600 and slides back in 0.5 s. A null tool returns at once and `then` is
// not called.
void YiMianTask2::enterTool(const std::shared_ptr<engine::MovieClip>& tool, void (YiMianTask2::*then)()) {
    if (!tool) return;
    const Place& home = posObj[tool->name()];
    tool->setAlpha(0);
    tool->setX(home.x + kToolEntryDx);
    tool->setVisible(true);
    tweenTo(tool, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().ease(Ease::backOut(1.4)).onComplete(guard<YiMianTask2>(then)));
}

void YiMianTask2::onStoveOn() {
    // Set before the jug has slid in, so waterPour gets ticks for that half second although
    // onWaterIn() has not enabled it yet.
    step = STEP_WATER;
    enterTool(t_water, &YiMianTask2::onWaterIn);
}

void YiMianTask2::onWaterIn() {
    if (water) {
        // Scaled to zero before it becomes visible, otherwise the pot would look full for a
        // moment.
        water->setScaleX(0);
        water->setScaleY(0);
        water->setVisible(true);
    }
    waterPour->enable();
    // A second way in, a second later: the row's hint shows first, this one
    // then takes the hand over (a grab removes both, being of one owner).
    HintController::getInstance()->showSlide({1688, 744}, {944, 444}, 2000, kHintOwner);
}

// From the next tick the ticks go to saltPour, while the jug is still on its way out and the salt
// has not come in.
void YiMianTask2::onWaterPoured() { step = STEP_SALT; }

void YiMianTask2::onSaltIn() { saltPour->enable(); }

void YiMianTask2::onSaltPoured() {
    step = STEP_HOT_WATER;
    startBoil();
}

void YiMianTask2::startBoil() {
    paoPaoManager = std::make_shared<PaoPaoManager>();
    paoPaoManager->setPosition(975, 474);
    // Inserting at the index of `paopao` pushes that clip up by one and leaves the bubbles
    // directly beneath it. Without the clip the index is -1 and the bubbles go on top.
    const int below = paopao ? view->getChildIndex(paopao.get()) : -1;
    if (below >= 0) view->addChildAt(paoPaoManager, below);
    else view->addChild(paoPaoManager);
    paoPaoManager->start();
}

void YiMianTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    // Ticked before the step is looked at, so the bubbles keep moving through the pasta and
    // strainer steps too. The manager has no timer of its own.
    if (paoPaoManager) paoPaoManager->tick(info);
    if (step == STEP_WATER) {
        waterPour->tick(info);
    } else if (step == STEP_SALT) {
        saltPour->tick(info);
    } else if (step == STEP_HOT_WATER && paoPaoManager && paoPaoManager->isComplete()) {
        // isComplete() stays true once reached, so changing step here is what makes the pasta
        // enter a single time. With ticks of 16 ms the ramp of 5000 ms ends on the 313th tick (312
        // give 4992, 313 give 5008).
        step = STEP_NOODLE;
        enterTool(t_needle, &YiMianTask2::onNoodleIn);
    }
}

void YiMianTask2::onNoodleIn() {
    // The clip that flies into the pot is `mian`, so its water layer is hidden before the drop is
    // enabled.
    if (mianWater) mianWater->setVisible(false);
    noodle->enable();
}

void YiMianTask2::onNoodleReleased() {
    // The grab's growth stops where it is; the tool hides now.
    if (t_needle) engine::tween::killTweensOf(t_needle);
    // No branch of tick() handles this step, so from here it feeds just the boil and the tweens
    // lead on.
    step = STEP_LOU_SHAO;
    if (!mian || !needle) return;
    // Made transparent before it is shown, so that the cooked pasta can fade in over the dry one.
    needle->setAlpha(0);
    needle->setVisible(true);
    // Both fades wait 1 s, longer than the 0.3 s flight, so the pasta lies in the pot before it
    // changes. They take 2 s, which brings the strainer in about 3 s after the release.
    tweenTo(mian, 2, {{"alpha", 0}}, TweenOptions().delay(1));
    tweenTo(needle, 2, {{"alpha", 1}},
            TweenOptions().delay(1).onComplete(guard<YiMianTask2>([](YiMianTask2& s) {
                s.enterTool(s.t_loushao, &YiMianTask2::onStrainerIn);
            })));
}

void YiMianTask2::onStrainerIn() { strainer->enable(); }

void YiMianTask2::onStrainerReleased() {
    if (t_loushao) engine::tween::killTweensOf(t_loushao);
    // Invisible during the flight; onStrainerArrived() brings it back at full alpha and fades it
    // out as the pasta is lifted.
    if (loushaoWater) loushaoWater->setAlpha(0);
}

void YiMianTask2::onStrainerArrived() {
    if (loushaoWater) {
        loushaoWater->setAlpha(1);
        tweenTo(loushaoWater, 0.5, {{"alpha", 0}});
    }
    if (needleWater) tweenTo(needleWater, 0.5, {{"alpha", 0}});
    if (loushao1) tweenTo(loushao1, 0.5, {{"scaleX", 1.1}, {"scaleY", 1.1}});
    // The needle's tween is what leads on to clearAway(), so without that clip it is called
    // directly.
    if (!needle) {
        clearAway();
        return;
    }
    // Same size and time as the strainer's growth above, so the pasta and the strainer appear to
    // rise as one.
    tweenTo(needle, 0.5, {{"scaleX", 1.1}, {"scaleY", 1.1}},
            TweenOptions().onComplete(guard<YiMianTask2>(&YiMianTask2::clearAway)));
}

void YiMianTask2::clearAway() {
    showStarsAt({944, 458});
    // Leaves the stars and the lifted pasta on view for 2 s before everything slides away.
    delayedCall(2, guard<YiMianTask2>(&YiMianTask2::slideOut));
}

void YiMianTask2::slideOut() {
    // One screen width in design pixels; before the first stage update the
    // stage is the design space.
    const auto& screen = ScreenSolution::getInstance();
    // Both values are checked so that the division is not done with a scale of 0. A curW of 960 at
    // scale 0.5 gives 1920 design pixels.
    const double width = screen.curW > 0 && screen.scale > 0 ? screen.curW / screen.scale : screen.sw;
    const TweenOptions linear = TweenOptions().ease(Ease::linear());
    // Each piece moves by the same width from its current x, so the group keeps its arrangement.
    // `mian` is not in the list, having faded to alpha 0 earlier.
    for (const auto& o : std::initializer_list<std::shared_ptr<engine::DisplayObject>>{guo, water, loushao1, needle, paopao})
        if (o) tweenTo(o, 0.5, {{"alpha", 0}, {"x", o->x() - width}}, linear);
    if (!paoPaoManager) {
        taskComplete();
        return;
    }
    // Runs for the same 0.5 s as the tweens above, so its completion can stand for the whole group
    // and end the task.
    tweenTo(paoPaoManager, 0.5, {{"alpha", 0}, {"x", paoPaoManager->x() - width}},
            TweenOptions(linear).onComplete(guard<YiMianTask2>([](YiMianTask2& s) { s.taskComplete(); })));
}

void YiMianTask2::onDestroy() {
    // The null check covers a destroy before setup() has built these objects.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{stove, waterPour, saltPour, noodle, strainer})
        if (f) f->destroy();
    // onWaterIn() shows its hint directly through the controller, not through a row, so it is
    // removed here by owner.
    HintController::getInstance()->removeSlide(kHintOwner);
}

}  // namespace game
