/*
 * Runs the custard step through one counter, step, that goes from 1 to 8 and decides which helper
 * is enabled, ticked or started next. setup() builds three egg helpers, four pours and the whisk;
 * the eggs share one callback and the pours share a pair, so the handlers tell from step alone
 * which helper has reported. arrive() brings in the egg holder and the pouring tools and runs its
 * callback at the end of the slide, which is where those helpers are enabled. The order of the
 * STEP constants is therefore part of the logic, as the handlers do arithmetic and range tests on
 * them.
 */
#include "game/ui/buding/BuDingStep3.hpp"

#include <string>

#include "game/LogApp.hpp"
#include "game/ui/families/presets/WhiskRingPresets.hpp"
#include "game/ui/families/presets/ZonePourPresets.hpp"
#include "game/ui/particleViews/AirItem.hpp"
#include "game/ui/particleViews/VanillaItem.hpp"
#include "game/vo/Constant.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
using Member = ZonePourMember;

const Ease kEntryEase = Ease::backOut(1.4);
// The milk bottle, the cream jar and the vanilla bottle share their shape:
// the tip of the spout, tilted to pourRow()'s -68 degrees.
constexpr engine::Point kSpoutTip{-8, 19};

// Takes the rule by value and returns the changed copy, so it can wrap a freshly made rule inside
// a row.
LayerRule clamped(LayerRule rule) {
    rule.clampToOne = true;
    return rule;
}
}  // namespace

void BuDingStep3::setup() {
    retrieveView({{"productView", productView},
                  {"t_eggs", t_eggs},
                  {"eggAni", eggAni},
                  {"t_milk", t_milk},
                  {"t_cream", t_cream},
                  {"t_vanilla", t_vanilla},
                  {"t_sugar", t_sugar},
                  {"sugarAni", sugarAni},
                  {"daDanQi", daDanQi},
                  {"musicSymbol", musicSymbol}});
    if (productView) {
        completeView = productView->getChildByName("completeView");
        milk = productView->getChildByName("milk");
        cream = productView->getChildByName("cream");
        vanilla = productView->getChildByName("vanilla");
        sugar = productView->getChildByName("sugar");
        // The layers are named egg1 to egg3 but stored at 0 to 2. If the container is missing the
        // entries stay null, which the alpha loop below allows for.
        if (auto layers = productView->getChild<engine::DisplayObjectContainer>("eggs"))
            for (int i = 0; i < EGGS; ++i) bowlEggs[i] = layers->getChildByName("egg" + std::to_string(i + 1));
    }
    // Has to come before the rows are built and before arrive() moves anything, since both take
    // the tools' resting places from posObj.
    savePos(productView, t_sugar, t_milk, t_eggs, t_vanilla, t_cream, daDanQi);

    hideObjs(sugarAni, daDanQi, musicSymbol, t_sugar, t_milk, t_eggs, t_vanilla, t_cream);
    if (completeView) completeView->setAlpha(0);
    for (const auto& egg : bowlEggs)
        if (egg) egg->setAlpha(0);
    // Milk and sugar grow by scale and cream and vanilla by alpha, so each starts at zero in the
    // property its row's growth rule drives.
    for (const auto& layer : {milk, sugar}) {
        if (!layer) continue;
        layer->setScaleX(0);
        layer->setScaleY(0);
    }
    for (const auto& layer : {cream, vanilla})
        if (layer) layer->setAlpha(0);
    if (eggAni) {
        eggAni->gotoAndStop(1);
        eggAni->setVisible(false);
    }

    for (int i = 0; i < EGGS; ++i) eggs[i] = EggCrack::create(view, eggRow(i + 1), guard<BuDingStep3>(&BuDingStep3::onCracked));
    const auto poured = guard<BuDingStep3>(&BuDingStep3::onPoured);
    const auto gone = guard<BuDingStep3>(&BuDingStep3::onPourGone);
    milkPour = ZonePour::create(view, milkRow(), poured, gone);
    creamPour = ZonePour::create(view, creamRow(), poured, gone);
    vanillaPour = ZonePour::create(view, vanillaRow(), poured, gone);
    sugarPour = ZonePour::create(view, sugarRow(), poured, gone);
    whisk = WhiskRing::create(view, whiskRow(), guard<BuDingStep3>(&BuDingStep3::onWhisked));
}

// n must be 1 to 3: it names the egg clip and, less one, indexes bowlEggs without a range check.
// For n = 2 that is "egg2" and bowlEggs[1].
EggCrackMember BuDingStep3::eggRow(int n) {
    EggCrackMember m;
    m.holder = t_eggs;
    if (t_eggs) m.egg = t_eggs->getChildByName("egg" + std::to_string(n));
    m.crack.clip = eggAni;
    // The crack point in the holder's coordinates, which are the eggs' own.
    m.flight.to = engine::Point{-1023, -621};
    m.flight.sec = 0.5;
    m.flight.ease = Ease::linear();
    m.flight.scale = 1.24;
    m.flight.dragEndsAtRelease = true;
    m.flight.removeEggAtLanding = false;
    // The three rows share the one eggAni clip, so it has to stay in place for the next egg.
    m.crack.removeAtEnd = false;
    m.layer = bowlEggs[static_cast<std::size_t>(n - 1)];
    m.layerByAlpha = true;
    return m;
}

// What the three liquids and the sugar share: made when the tool is enabled,
// emitter only inside the zone, silent, no hint, hidden at once at the end.
ZonePourMember BuDingStep3::pourRow(const std::shared_ptr<engine::MovieClip>& tool) {
    Member m;
    m.hold.tool = tool;
    // The place is looked up under the clip's own name, so that name must be the key its place was
    // saved under.
    if (tool) m.hold.home = posObj[tool->name()];
    m.flow.emitterOnlyInZone = true;
    m.flow.made = Member::Flow::Made::AtEnable;
    m.durationMs = 3000;
    m.tilt.on = true;
    m.tilt.rotation = -68;
    m.tilt.sec = 0.3;
    m.tilt.ease = Ease::linear();
    m.tilt.restRotation = 0;
    m.tilt.backSec = 0.3;
    m.tilt.backEase = Ease::linear();
    m.flow.particles = presets::puddingLiquidParticles(90, 2000, 922);
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.5;
    m.release.ease = Ease::linear();
    m.release.rotation = 0;
    m.exit.hideTool = true;
    m.exit.mover = Member::Exit::Mover::None;
    m.exit.removeTool = true;
    return m;
}

ZonePourMember BuDingStep3::milkRow() {
    Member m = pourRow(t_milk);
    m.zone = PourZone::rect(777, 1159, 513, 277);
    m.flow.emitterOffset = kSpoutTip;
    m.flow.itemClass = ParticleSystem::ItemClass::of<AirItem>();
    m.growth.layers = {clamped(LayerRule::scale(milk))};
    return m;
}

ZonePourMember BuDingStep3::creamRow() {
    Member m = pourRow(t_cream);
    m.zone = PourZone::rect(758, 1161, 523, 277);
    m.flow.emitterOffset = kSpoutTip;
    m.flow.itemClass = ParticleSystem::ItemClass::of<AirItem>();
    m.growth.layers = {LayerRule::alpha(cream)};
    return m;
}

ZonePourMember BuDingStep3::vanillaRow() {
    Member m = pourRow(t_vanilla);
    m.zone = PourZone::rect(773, 1159, 515, 277);
    m.flow.emitterOffset = kSpoutTip;
    m.flow.itemClass = ParticleSystem::ItemClass::of<VanillaItem>();
    m.growth.layers = {LayerRule::alpha(vanilla)};
    return m;
}

ZonePourMember BuDingStep3::sugarRow() {
    // This row is built from the preset and not from pourRow(), so a change to the shared pour
    // values there does not reach the sugar bag.
    Member m = presets::puddingSugarBag(t_sugar, sugarAni, posObj["t_sugar"], PourZone::rect(870, 1334, 717, 206),
                                {clamped(LayerRule::scale(sugar))}, 922);
    m.flow.emitterOnlyInZone = true;
    m.release.ease = Ease::linear();
    m.exit.removeTool = true;
    return m;
}

WhiskRingMember BuDingStep3::whiskRow() {
    WhiskRingMember m = presets::musicNotesWhisk(daDanQi, productView, musicSymbol, completeView);
    m.entry.home = posObj["daDanQi"];
    m.entry.dx = TOOL_ENTRY_DX;
    m.entry.sec = 0.5;
    m.entry.ease = kEntryEase;
    m.entry.fromAlpha = 0;
    // The whisk does not go through arrive(); its slide is described by this entry block, with the
    // same distance, time and ease.
    m.entry.gameAtArrival = true;
    m.end.hideWhisk = false;
    m.end.contentBackSec = 0.5;
    return m;
}

void BuDingStep3::start() {
    step = STEP_EGG1;
    arrive(t_eggs, guard<BuDingStep3>(&BuDingStep3::onEggsArrived));
}

// Returns a pointer that the member still owns, for use within the call. Egg and whisk steps give
// null, and tick() then has nothing to do.
ZonePour* BuDingStep3::currentPour() const {
    switch (step) {
        case STEP_MILK: return milkPour.get();
        case STEP_CREAM: return creamPour.get();
        case STEP_VANILLA: return vanillaPour.get();
        case STEP_SUGAR: return sugarPour.get();
        default: return nullptr;
    }
}

void BuDingStep3::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (auto* pour = currentPour()) pour->tick(info);
}

// With a null tool it returns at once and then is never called, so the step does not advance past
// that point.
void BuDingStep3::arrive(const std::shared_ptr<engine::MovieClip>& tool, engine::tween::Callback then) {
    if (!tool) return;
    const Place& home = posObj[tool->name()];
    // The tool is put at its start before the tween is made: with a saved x of 500 it appears at
    // 1300, transparent, and slides back to 500.
    setProps(tool, {{"visible", true}, {"alpha", 0}, {"x", home.x + TOOL_ENTRY_DX}});
    tweenTo(tool, 0.5, {{"x", home.x}, {"alpha", 1}}, TweenOptions().ease(kEntryEase).onComplete(std::move(then)));
}

void BuDingStep3::onEggsArrived() {
    if (step == STEP_EGG1) eggs[0]->enable();
}

// Step is raised first and then used as the index of the next egg: after the first egg it becomes
// 2 and eggs[1] is enabled. After the third it becomes 4, so the empty holder is removed and the
// milk comes in.
void BuDingStep3::onCracked() {
    if (step < STEP_EGG1 || step > STEP_EGG3) return;
    ++step;
    if (step <= STEP_EGG3) {
        eggs[static_cast<std::size_t>(step - STEP_EGG1)]->enable();
        return;
    }
    if (t_eggs) {
        t_eggs->setVisible(false);
        t_eggs->removeFromParent();
    }
    arrive(t_milk, guard<BuDingStep3>([](BuDingStep3& s) { s.milkPour->enable(); }));
}

// Moves step on while the finished tool is still leaving, so from here tick() already serves the
// next pour, or none after the sugar.
void BuDingStep3::onPoured() {
    if (step >= STEP_MILK && step <= STEP_SUGAR) ++step;
}

// The cases name what comes next, not what has just gone: when the milk bottle has left, step is
// already STEP_CREAM and the cream is brought in. This relies on onPoured() having run first for
// the same pour.
void BuDingStep3::onPourGone() {
    switch (step) {
        case STEP_CREAM: arrive(t_cream, guard<BuDingStep3>([](BuDingStep3& s) { s.creamPour->enable(); })); break;
        case STEP_VANILLA:
            arrive(t_vanilla, guard<BuDingStep3>([](BuDingStep3& s) { s.vanillaPour->enable(); }));
            break;
        case STEP_SUGAR: arrive(t_sugar, guard<BuDingStep3>([](BuDingStep3& s) { s.sugarPour->enable(); })); break;
        case STEP_JIAOBAN: whisk->begin(); break;
        default: break;
    }
}

// A missing productView only costs the stars; the log entry and taskComplete() still follow.
void BuDingStep3::onWhisked() {
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent("布丁Step3结束");
    taskComplete();
}

// Covers a step that ends before setup() has built its helpers, when these pointers are still
// null.
void BuDingStep3::onDestroy() {
    for (const auto& e : eggs)
        if (e) e->destroy();
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{milkPour, creamPour, vanillaPour, sugarPour, whisk})
        if (f) f->destroy();
}

}  // namespace game
