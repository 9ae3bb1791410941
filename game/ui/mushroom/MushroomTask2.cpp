/*
 * Runs the soup's cooking as a chain of stages held in `step`: stove on, butter melted, flour
 * poured and stirred, water poured and stirred, mushrooms tipped in and fried, milk poured.
 * setup() finds the clips, hides or shrinks what comes later and builds one helper object per
 * action from the row methods. When a helper finishes, its callback checks `step`, prepares the
 * product's layers, moves `step` on and slides the next tool in; that tool's helper is enabled or
 * begun only once the slide has ended. tick() passes frame time to the one action `step` names.
 * The same spatula clip serves both stirrings and the frying, so where one use leaves it matters
 * to the next.
 */
#include "game/ui/mushroom/MushroomTask2.hpp"

#include <algorithm>
#include <string>

#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/particleViews/AirItem.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/ui/families/presets/ZonePourPresets.hpp"
#include "game/ui/particleViews/WaterItem.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

// Null when the parent is missing, or when the child is missing or is not a MovieClip, so the
// members filled from it have to be tested before use.
std::shared_ptr<engine::MovieClip> childClip(const std::shared_ptr<engine::MovieClip>& parent, const char* name) {
    return parent ? std::dynamic_pointer_cast<engine::MovieClip>(parent->getChildByName(name)) : nullptr;
}

void setScale(engine::DisplayObject* o, double s) {
    if (!o) return;
    o->setScaleX(s);
    o->setScaleY(s);
}

// Sets alpha as well as visibility, because a layer hidden in setup() that is about to fade in has
// to be visible at alpha 0 first; the stirring callbacks change only alpha on the layers they
// bring in.
void showAt(engine::DisplayObject* o, double alpha) {
    if (!o) return;
    o->setAlpha(alpha);
    o->setVisible(true);
}

// What the three pours share; each row adds its own values.
ParticleSystem::Config pourParticles(double emitAngleVariance, std::optional<int> startParticles) {
    ParticleSystem::Config c = {
        // clang-format off
        {"maxParticles", 100},     {"emitAngle", 90},        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},               {"lifespan", 1000},
        {"lifespanVariance", 0},   {"createInterval", 0},    {"createVars", 0},
        {"startScale", 0.8},       {"startScaleVars", 0.4},  {"endScale", 1.5},
        {"endScaleVars", 0.2},     {"maxY", 800},            {"emitAngleVariance", emitAngleVariance},
        // clang-format on
    };
    // The key is left out altogether when no count is given: the flour passes nullopt and has no
    // startParticles entry, while water and milk pass 20.
    if (startParticles) c.push_back({"startParticles", *startParticles});
    return c;
}

// A pour as the soup's three run it; the row fills in its tool and values.
ZonePourMember pourBase(const std::shared_ptr<engine::MovieClip>& tool, const SubTaskBase::Place& home) {
    // The preset comes first and the shared values overwrite it; each row then sets its own fields
    // on the returned copy, so a row's value wins over both.
    ZonePourMember m = presets::toolInHandPour(tool, home, 0.3);
    m.flow.made = ZonePourMember::Flow::Made::AtPress;
    m.exit.sec = 0.5;
    return m;
}
}  // namespace

void MushroomTask2::setup() {
    retrieveView({{"dianCiLu", dianCiLu},
                  {"productView", productView},
                  {"t_butter", t_butter},
                  {"t_mianfen", t_mianfen},
                  {"t_water", t_water},
                  {"t_mushroom", t_mushroom},
                  {"t_milk", t_milk},
                  {"chanzi", chanzi},
                  {"butterAni", butterAni},
                  {"mushroomAni", mushroomAni},
                  {"mianfenAni", mianfenAni},
                  {"waterAni", waterAni},
                  {"milkAni", milkAni}});
    switcher = childClip(dianCiLu, "switcher");
    if (switcher) {
        // The knob's wobble runs over frames 1 to 3; frame 4 is only its on look.
        std::weak_ptr<engine::MovieClip> knob = switcher;
        // The script is registered on the knob itself, so it captures a weak pointer; a strong one
        // could make the knob keep itself alive.
        switcher->addFrameScript(3, knob, [knob] {
            if (auto k = knob.lock()) k->gotoAndPlay(1);
        });
    }
    butter = childClip(productView, "butter");
    hotOil = childClip(productView, "hotOil");
    mianfen = childClip(productView, "mianfen");
    yMianFen = childClip(productView, "yMianFen");
    water = childClip(productView, "water");
    jiaoban1 = childClip(productView, "jiaoban1");
    complete1 = childClip(productView, "complete1");
    mushroom = childClip(productView, "mushroom");
    // Missing slices are skipped, so the list may hold fewer than seven and an index need not
    // match the number in the clip's name.
    for (int i = 1; i <= 7; ++i)
        if (auto p = childClip(mushroom, ("p" + std::to_string(i)).c_str())) slices.push_back(p);
    if (chanzi) hit = chanzi->getChildByName("hit");
    if (butterAni) butterAniButter = butterAni->getChildByName("butter");
    if (mushroomAni) mushroomAniMushrooms = mushroomAni->getChildByName("mushrooms");
    // Has to run before any tool is moved and before the rows are built: the rows copy their home
    // places out of posObj, and bringIn() and spatulaIn() later slide the tools back to them.
    savePos(productView, t_butter, t_mianfen, t_water, t_mushroom, t_milk, butterAni, mushroomAni, mianfenAni,
            waterAni, milkAni, chanzi);

    hideObjs(chanzi, t_butter, t_mianfen, t_water, t_mushroom, t_milk, butterAni, mushroomAni, mianfenAni, waterAni,
             milkAni);
    if (chanzi) {
        // Presses go through the spatula to the view, which drags it.
        chanzi->setMouseEnabled(false);
        chanzi->setMouseChildren(false);
    }
    hideObjs(butter, yMianFen, jiaoban1, complete1, mushroom);
    // These three are not hidden like the layers above but shrunk to nothing, because they appear
    // by growing: flour and water through their pours' scale rules, the oil in melt().
    setScale(mianfen.get(), 0);
    setScale(water.get(), 0);
    setScale(hotOil.get(), 0);
    for (const auto& p : slices) p->gotoAndStop(1);
    // The view takes no input until onIntro() runs a second later and arms the stove.
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    step = STEP_WAIT;

    // The helpers are built last because the rows copy clips, home places and the slice list by
    // value; anything found after this point would not reach them.
    stove = StoveSwitch::create(view, switchRow(), guard<MushroomTask2>(&MushroomTask2::onStoveOn));
    ReleaseDrop::Hooks packHooks;
    packHooks.onArrived = guard<MushroomTask2>(&MushroomTask2::onButterPackArrived);
    butterPack = ReleaseDrop::create(view, butterRow(), std::move(packHooks));
    flourPour = ZonePour::create(view, flourRow(), guard<MushroomTask2>(&MushroomTask2::onFlourPoured));
    waterPour = ZonePour::create(view, waterRow(), guard<MushroomTask2>(&MushroomTask2::onWaterPoured));
    milkPour = ZonePour::create(view, milkRow(), guard<MushroomTask2>(&MushroomTask2::onMilkPoured));
    // The hook is stored in an object this step owns, so it holds the step weakly to avoid an
    // ownership cycle. The dough layer's alpha is the share of stirring done: 1500 of 3000 ms
    // gives 0.5. The last tick may pass the duration, hence the cap at 1.
    rouxStir = MushroomStir::create(
        view, stirRow(yMianFen),
        {.onStir =
             [weak = weakSelf<MushroomTask2>()](int t) {
                 auto s = weak.lock();
                 if (!s || s->isDestroyed() || !s->yMianFen || !s->rouxStir) return;
                 s->yMianFen->setAlpha(std::min(1.0, t / static_cast<double>(s->rouxStir->member().durationMs)));
             },
         .onDone = guard<MushroomTask2>(&MushroomTask2::onRouxStirred)});
    waterStir = MushroomStir::create(view, stirRow(complete1),
                                     {.onStir =
                                          [weak = weakSelf<MushroomTask2>()](int t) {
                                              auto s = weak.lock();
                                              if (s && !s->isDestroyed()) s->secondStirLayers(t);
                                          },
                                      .onDone = guard<MushroomTask2>(&MushroomTask2::onWaterStirred)});
    ReleaseDrop::Hooks bowlHooks;
    bowlHooks.onArrived = guard<MushroomTask2>(&MushroomTask2::onBowlArrived);
    bowl = ReleaseDrop::create(view, bowlRow(), std::move(bowlHooks));
    fry = SpatulaFry::create(view, fryRow(), guard<MushroomTask2>(&MushroomTask2::onFried));
    delayedCall(1, guard<MushroomTask2>(&MushroomTask2::onIntro));
}

StoveSwitchMember MushroomTask2::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    // Lies just past the wobble's frames, so the loop script on frame 3 does not pull the knob
    // back once it shows its on look.
    m.onFrame = 4;
    m.sound = "fx_open_fire";
    // The step's start event goes out through the switch's row; the matching end event is sent in
    // onMilkPoured().
    m.analytics = "马蘑菇汤step2开始";
    m.attract = true;
    return m;
}

ReleaseDropMember MushroomTask2::butterRow() {
    ReleaseDropMember m;
    m.clip = t_butter;
    m.home = posObj["t_butter"];
    // butterAni serves twice: as the marker of the pack's flight, and as the clip
    // onButterPackArrived() shows once the pack is removed.
    m.flight.marker = butterAni;
    m.flight.sec = 0.5;
    m.flight.scale = 1;
    m.grab.scale = StepFamily::GRAB_SCALE;
    return m;
}

ZonePourMember MushroomTask2::flourRow() {
    ZonePourMember m = pourBase(t_mianfen, posObj["t_mianfen"]);
    m.zone = PourZone::rect(811, 1367, 578, 110);
    m.flow.emitterOffset = {-130, 90};
    m.tilt.rotation = -73;
    m.flow.itemClass = ParticleSystem::ItemClass::of<MianFenItem>();
    m.flow.particles = pourParticles(20, std::nullopt);
    m.flow.loopSound = "fx_pure_mianfen";
    m.durationMs = 3500;
    m.growth.layers = {LayerRule::scale(mianfen)};
    // Delay and span add up to the pour's duration, 500 + 3000 = 3500 ms, so the flour is fully
    // grown just as the pour ends. Change the three together; the water row keeps the same sum.
    m.growth.delayMs = 500;
    m.growth.spanMs = 3000;
    m.exit.dx = 1920;
    return m;
}

ZonePourMember MushroomTask2::waterRow() {
    ZonePourMember m = pourBase(t_water, posObj["t_water"]);
    m.zone = PourZone::rect(711, 1232, 650, 180);
    m.flow.emitterOffset = {-10, 20};
    m.tilt.rotation = -62;
    m.flow.itemClass = ParticleSystem::ItemClass::of<WaterItem>();
    m.flow.particles = pourParticles(30, 20);
    m.flow.loopSound = "fx_dao_shui";
    m.durationMs = 3500;
    m.growth.layers = {LayerRule::scale(water)};
    m.growth.delayMs = 500;
    m.growth.spanMs = 3000;
    m.exit.dx = 1920;
    return m;
}

ZonePourMember MushroomTask2::milkRow() {
    ZonePourMember m = pourBase(t_milk, posObj["t_milk"]);
    m.zone = PourZone::rect(848, 1371, 639, 169);
    // The carton's top left corner, tilted.
    m.flow.emitterOffset = {-150, 31};
    m.tilt.rotation = -70;
    m.flow.itemClass = ParticleSystem::ItemClass::of<AirItem>();
    m.flow.particles = pourParticles(30, 20);
    m.flow.loopSound = "fx_dao_shui";
    m.durationMs = 2000;
    // The soup base swells a little as the milk goes in.
    m.growth.layers = {LayerRule::scale(complete1, 1, 0.1)};
    m.exit.dx = 500;
    return m;
}

// Only the clips are set, so both stirrings run on the defaults of MushroomStir::Member: 3000 ms
// of stirring, 500 ms of grace and an exit of -800 in 0.5 s. onSlicesIn() relies on that exit
// distance.
MushroomStir::Member MushroomTask2::stirRow(std::shared_ptr<engine::DisplayObject> stirred) {
    MushroomStir::Member m;
    m.tool = chanzi;
    m.hit = hit;
    m.stirred = std::move(stirred);
    return m;
}

ReleaseDropMember MushroomTask2::bowlRow() {
    ReleaseDropMember m;
    m.clip = t_mushroom;
    m.home = posObj["t_mushroom"];
    m.flight.marker = mushroomAni;
    m.flight.sec = 0.5;
    m.grab.duringFlight = true;
    m.grab.scale = StepFamily::GRAB_SCALE;
    return m;
}

SpatulaFryMember MushroomTask2::fryRow() {
    SpatulaFryMember m;
    m.tool = chanzi;
    m.hit = hit;
    // A copy of the list, so setup() must have collected the slices before this row is built.
    m.pieces.assign(slices.begin(), slices.end());
    m.bounds.minX = -220;
    m.bounds.maxX = 220;
    m.bounds.minY = -220;
    m.bounds.maxY = 220;
    m.hold.input = SpatulaFryMember::Input::Drag;
    m.hold.grabScale = StepFamily::GRAB_SCALE;
    m.doneAt = FRIED_AT;
    m.turns = true;
    m.cookedFrame = SpatulaFryMember::CookedFrame{200, 1, 2};
    m.exit.dx = -1920;
    m.exit.sec = 0.5;
    return m;
}

void MushroomTask2::onIntro() {
    view->setMouseEnabled(true);
    view->setMouseChildren(true);
    stove->arm();
}

void MushroomTask2::onStoveOn() {
    // The stage test here and in the callbacks below makes a late or repeated call do nothing, so
    // a stage cannot be entered twice or out of order.
    if (step != STEP_WAIT) return;
    step = STEP_BUTTER;
    bringIn(t_butter, 1000, false, guard<MushroomTask2>([](MushroomTask2& s) { s.butterPack->enable(); }));
}

// Puts the tool dx to the right of its home and slides it there in half a second; `then` runs only
// when that slide completes, which keeps the tool's helper off while the tween is still moving the
// clip. A null tool returns at once without running `then`.
void MushroomTask2::bringIn(const std::shared_ptr<engine::MovieClip>& tool, double dx, bool fade,
                            engine::tween::Callback then) {
    if (!tool) return;
    // Looked up by the clip's own name, which therefore has to be the key savePos() stored it
    // under.
    const Place& home = posObj[tool->name()];
    tool->setPosition(home.x + dx, home.y);
    tool->setVisible(true);
    engine::tween::Props to{{"x", home.x}};
    TweenOptions opts;
    // A fading tool slides without the back ease: that ease overshoots its target, which would
    // carry alpha past 1 as well as x past home.
    if (fade) {
        tool->setAlpha(0);
        to.push_back({"alpha", 1});
    } else {
        opts.ease(Ease::backOut(1.2));
    }
    tweenTo(tool, 0.5, std::move(to), opts.onComplete(std::move(then)));
}

// Only x is tweened to the home place. The height stays at from.y, so the caller decides at which
// height the spatula ends up.
void MushroomTask2::spatulaIn(engine::Point from, engine::tween::Callback then) {
    if (!chanzi) return;
    chanzi->setPosition(from);
    chanzi->setAlpha(0);
    chanzi->setVisible(true);
    tweenTo(chanzi, 0.5, {{"x", posObj["chanzi"].x}, {"alpha", 1}}, TweenOptions().onComplete(std::move(then)));
}

void MushroomTask2::onButterPackArrived() {
    if (step != STEP_BUTTER) return;
    if (t_butter) {
        t_butter->setVisible(false);
        t_butter->removeFromParent();
    }
    // Without the unwrapping clips there is no tween to wait for, so the stage goes straight on to
    // the melting instead of stopping here.
    if (!butterAni || !butterAniButter) {
        onButterIn();
        return;
    }
    butterAni->setVisible(true);
    tweenTo(butterAniButter, 0.5, {{"x", -301}, {"y", 205}, {"scaleX", 1.1}, {"scaleY", 1.1}},
            TweenOptions().ease(Ease::backOut(1.2)).onComplete(guard<MushroomTask2>(&MushroomTask2::onButterIn)));
}

void MushroomTask2::onButterIn() {
    if (step != STEP_BUTTER) return;
    if (butter) butter->setVisible(true);
    if (butterAni) butterAni->removeFromParent();
    step = STEP_RONG_JI_BUTTER;
    SoundCtrller::getInstance()->showFx("fx_hot_butter", 1, {}, true);
    // Starts the countdown that melt() runs down from tick(), which reaches it because `step` has
    // just been changed.
    times = MELT_MS;
}

// One countdown drives both layers in opposite directions: with a quarter of the time left the
// lump has alpha 0.25 and the oil pool scale 0.75. Both are set before the early return, so the
// final tick also draws the end state, 0 and 1.
void MushroomTask2::melt(const TickInfo& info) {
    times -= static_cast<int>(info.dt);
    // The last tick may pass the end: the lump is gone and the pool whole.
    const double left = std::max(0, times) / double(MELT_MS);
    if (butter) butter->setAlpha(left);
    setScale(hotOil.get(), 1 - left);
    if (times > 0) return;
    // Ends the sizzling that onButterIn() started.
    SoundCtrller::getInstance()->stopFx("fx_hot_butter");
    step = STEP_MIANFEN;
    bringIn(t_mianfen, 1000, false, guard<MushroomTask2>([](MushroomTask2& s) { s.flourPour->enable(); }));
}

void MushroomTask2::onFlourPoured() {
    if (step != STEP_MIANFEN) return;
    // Visible but transparent, ready for the first stirring to raise its alpha.
    showAt(yMianFen.get(), 0);
    // tick() now reaches rouxStir while the spatula is still sliding in. No time is counted yet,
    // since stirring needs a press and the drag is made only by begin().
    step = STEP_RONG_JI_MIANFEN;
    const Place& home = posObj["chanzi"];
    spatulaIn({home.x - 500, home.y}, guard<MushroomTask2>([](MushroomTask2& s) {
                  if (s.hotOil) s.hotOil->setVisible(false);
                  s.rouxStir->begin();
              }));
}

void MushroomTask2::onRouxStirred() {
    if (step != STEP_RONG_JI_MIANFEN) return;
    step = STEP_WATER;
    bringIn(t_water, 1000, false, guard<MushroomTask2>([](MushroomTask2& s) { s.waterPour->enable(); }));
}

void MushroomTask2::onWaterPoured() {
    if (step != STEP_WATER) return;
    showAt(complete1.get(), 0);
    showAt(jiaoban1.get(), 0);
    // The first stirring has left this layer at full alpha, so it stands in for the plain flour
    // layer, which can be hidden without a visible gap.
    if (yMianFen) yMianFen->setVisible(true);
    if (mianfen) mianfen->setVisible(false);
    step = STEP_RONG_JI_WATER;
    const Place& home = posObj["chanzi"];
    spatulaIn({home.x - 500, home.y}, guard<MushroomTask2>([](MushroomTask2& s) {
                  if (s.hotOil) s.hotOil->setVisible(false);
                  s.waterStir->begin();
              }));
}

// Cross-fades in two halves. With 3000 ms, t = 750 gives a = 0.5: the mixture is half in, water
// and dough half out. At t = 2250, a is 0.5 again, now with the soup base coming in and the
// mixture going out. From 3000 on nothing changes here; onWaterStirred() sets the base to full
// alpha.
void MushroomTask2::secondStirLayers(int t) {
    if (!waterStir) return;
    // The mixture comes in over the first half of the stirring, the soup base
    // over the second.
    const int duration = waterStir->member().durationMs;
    // Kept as a double so that the divisions below give fractions; with integers each fade would
    // stay at 0 until its half was over.
    const double half = duration / 2.0;
    if (t < half) {
        const double a = t / half;
        if (jiaoban1) jiaoban1->setAlpha(a);
        if (water) water->setAlpha(1 - a);
        if (yMianFen) yMianFen->setAlpha(1 - a);
    } else if (t < duration) {
        const double a = (t - half) / half;
        if (yMianFen) yMianFen->setVisible(false);
        if (complete1) complete1->setAlpha(a);
        if (jiaoban1) jiaoban1->setAlpha(1 - a);
    }
}

void MushroomTask2::onWaterStirred() {
    if (step != STEP_RONG_JI_WATER) return;
    showAt(complete1.get(), 1);
    step = STEP_MUSHROOM;
    bringIn(t_mushroom, 1000, false, guard<MushroomTask2>([](MushroomTask2& s) { s.bowl->enable(); }));
}

void MushroomTask2::onBowlArrived() {
    if (step != STEP_MUSHROOM) return;
    if (t_mushroom) {
        t_mushroom->setVisible(false);
        t_mushroom->removeFromParent();
    }
    // As with the butter, missing animation clips skip the tween and the slices appear at once.
    if (!mushroomAni || !mushroomAniMushrooms) {
        onSlicesIn();
        return;
    }
    mushroomAni->setVisible(true);
    tweenTo(mushroomAniMushrooms, 0.5, {{"x", -479}, {"y", 260}, {"scaleX", 1}, {"scaleY", 1}},
            TweenOptions().ease(Ease::backOut(1.2)).onComplete(guard<MushroomTask2>(&MushroomTask2::onSlicesIn)));
}

void MushroomTask2::onSlicesIn() {
    if (step != STEP_MUSHROOM) return;
    if (mushroom) mushroom->setVisible(true);
    if (mushroomAni) mushroomAni->removeFromParent();
    // tick() has no case for this stage, so the frying gets no time until the spatula has arrived
    // and the callback below moves on to STEP_JIAO_BAN.
    step = STEP_CHAN_ZI;
    if (!chanzi) return;
    // The second stirring left the spatula transparent, one exit's distance
    // left of where it was let go; it comes back from one more such distance
    // to the left, at that height.
    spatulaIn({chanzi->x() - 800, chanzi->y()}, guard<MushroomTask2>([](MushroomTask2& s) {
                  s.step = STEP_JIAO_BAN;
                  // Begins from the spatula's actual place, which is its home x but the height
                  // kept from the last stirring.
                  s.fry->begin({s.chanzi->x(), s.chanzi->y()});
              }));
}

void MushroomTask2::onFried() {
    if (step != STEP_JIAO_BAN) return;
    // Set before the wait, so a second onFried() is ignored and the frying gets no more ticks; the
    // milk pour is ticked from now on but enabled only once the carton is in.
    step = STEP_MILK;
    // The milk comes once the spatula has gone.
    delayedCall(fry->member().exit.sec, guard<MushroomTask2>(&MushroomTask2::onSpatulaGone));
}

void MushroomTask2::onSpatulaGone() {
    bringIn(t_milk, 800, true, guard<MushroomTask2>([](MushroomTask2& s) { s.milkPour->enable(); }));
}

void MushroomTask2::onMilkPoured() {
    if (step != STEP_MILK) return;
    // Leaves the ticking stages, so the milk pour gets no more frame time while the step is
    // closing.
    step = STEP_END;
    if (productView) showStarsAt({productView->x(), productView->y()}, true);
    LogApp::getInstance()->logEvent("马蘑菇汤step2结束");
    taskComplete();
}

// The helpers are used without null tests because setup() builds them all before `step` can leave
// STEP_WAIT. Stages that wait for a drop or a slide need no time and fall to the default.
void MushroomTask2::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    switch (step) {
        case STEP_RONG_JI_BUTTER: melt(info); break;
        case STEP_MIANFEN: flourPour->tick(info); break;
        case STEP_RONG_JI_MIANFEN: rouxStir->tick(info); break;
        case STEP_WATER: waterPour->tick(info); break;
        case STEP_RONG_JI_WATER: waterStir->tick(info); break;
        case STEP_JIAO_BAN: fry->tick(info); break;
        case STEP_MILK: milkPour->tick(info); break;
        default: break;
    }
}

void MushroomTask2::onDestroy() {
    // Destroys the helpers with the step, whichever stage it has reached; the null test covers a
    // step destroyed before setup() built them.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{
             stove, butterPack, flourPour, waterPour, milkPour, rouxStir, waterStir, bowl, fry})
        if (f) f->destroy();
}

}  // namespace game
