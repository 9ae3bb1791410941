/*
 * Runs one cooking step as a chain of callbacks, with `step` as the shared phase. setup() creates
 * the stove and the oil pour, start() arms the knob after a delay, and each finished part starts
 * the next. tick() feeds only the part that belongs to the current phase. The two tortilla rounds
 * go through the same methods, which advance `step` by increments, so the numeric order of the
 * STEP_ constants matters. The clips are reused as well, and saved positions in `posObj` bring
 * them back for the second round.
 */
#include "game/ui/macos/MacoTask1.hpp"

#include "game/ui/families/presets/HotAirPresets.hpp"
#include "game/ui/particleViews/GanLanYouItem.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

ParticleSystem::Config oilDrops() {
    return {
        {"createInterval", 0}, {"createVars", 0},     {"maxParticles", 100}, {"emitAngle", 90},
        {"emitAngleVariance", 90}, {"speed", 200},    {"lifespan", 1000},    {"lifespanVariance", 0},
        {"startAlpha", 1},     {"endAlpha", 1},       {"startScale", 1.5},   {"startScaleVars", 1},
        {"endScale", ""},      {"maxY", 800},
    };
}
}  // namespace

void MacoTask1::setup() {
    retrieveView({{"switcher", switcher},
                  {"tools", tools},
                  {"ganLanYou", ganLanYou},
                  {"oil", oil},
                  {"paopao", paopao},
                  {"bing", bing},
                  {"jiaZi", jiaZi}});
    if (bing) {
        s = bing->getChildByName("s");
        d = bing->getChildByName("d");
    }
    if (jiaZi) hitMc = jiaZi->getChildByName("hitMc");
    // The places are saved before the tray is shifted below. Saved afterwards, its home would lie
    // 800 too far right and every later slide-in would stop there.
    savePos(tools, bing, jiaZi);

    hideObjs(paopao, bing, jiaZi, ganLanYou);
    // The oil starts at scale zero because the pour's growth layer scales it up.
    if (oil) setProps(oil, {{"scaleX", 0}, {"scaleY", 0}});
    if (tools) {
        tools->gotoAndStop(1);
        setProps(tools, {{"dx", 800}, {"alpha", 0}});
    }
    step = STEP_NOTHING;
    // Nothing in the view takes the pointer until onArm() turns this back on.
    view->setMouseChildren(false);
    if (switcher) {
        // The knob's wobble runs over frames 1 to 5; frame 6 is only its on
        // look, so it never flashes while the knob waits.
        std::weak_ptr<engine::MovieClip> knob = switcher;
        // The script is kept by the clip it controls, so it captures a weak pointer; a shared one
        // would make the knob own itself and never be freed.
        switcher->addFrameScript(5, knob, [knob] {
            if (auto k = knob.lock()) k->gotoAndPlay(1);
        });
    }

    // Both rows copy clip pointers, and oilRow() also reads the tray's saved home, so they can be
    // built only after retrieveView() and savePos().
    stove = StoveSwitch::create(view, switchRow(), guard<MacoTask1>(&MacoTask1::onStoveOn));
    oilPour = ZonePour::create(view, oilRow(), guard<MacoTask1>(&MacoTask1::onOilPoured));
}

StoveSwitchMember MacoTask1::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.onFrame = 6;
    m.sound = "fx_open_fire";
    m.hint = StoveSwitchMember::ClickHint{{1331, 925}, 1000, "maco1"};
    m.analytics = "墨西哥卷step1";
    return m;
}

ZonePourMember MacoTask1::oilRow() {
    ZonePourMember m;
    m.hold.tool = tools;
    m.hold.proxy = ganLanYou;
    m.hold.mode = ZonePourMember::Hold::Mode::ProxyAtTool;
    m.hold.home = posObj["tools"];
    m.hold.grabSound = "sd_shicai_1";
    m.zone = PourZone::rect(1037, 1300, 585, 206);
    m.flow.emitterOffset = {-200, -70};
    m.tilt.on = true;
    m.tilt.rotation = -68;
    m.tilt.sec = 0.3;
    m.tilt.restRotation = 0;
    m.tilt.backSec = 0.3;
    m.flow.itemClass = ParticleSystem::ItemClass::of<GanLanYouItem>();
    m.flow.particles = oilDrops();
    m.flow.made = ZonePourMember::Flow::Made::AtEnable;
    m.durationMs = 3000;
    LayerRule growth = LayerRule::scale(oil);
    // Keeps the oil layer from growing past its full size.
    growth.clampToOne = true;
    m.growth.layers = {growth};
    m.release.kind = ZonePourMember::Release::Kind::Tween;
    m.release.to = ZonePourMember::Release::To::ToolPosition;
    m.release.sec = 0.5;
    m.release.ease = Ease::linear();
    m.release.rotation = 0;
    m.release.hideAfter = true;
    // At the end the bottle goes at once; the tray stays away until the
    // tortillas come.
    m.exit.hideProxy = true;
    m.exit.mover = ZonePourMember::Exit::Mover::None;
    return m;
}

ReleaseDropMember MacoTask1::bingRow() {
    ReleaseDropMember m;
    m.clip = tools;
    m.home = posObj["tools"];
    m.transferClip = bing;
    m.grab.transferAtPress = true;
    m.grab.sound = "sd_shicai_18";
    // The saved place is used, not the clip's current one: the drag, and the slide-out after the
    // first round, move `bing` away from the pan.
    const Place& inPan = posObj["bing"];
    m.flight.target = engine::Point{inPan.x, inPan.y};
    m.flight.sec = 0.3;
    return m;
}

SpatulaFryMember MacoTask1::fryRow() {
    SpatulaFryMember m;
    m.tool = jiaZi;
    m.hit = hitMc;
    m.food = bing;
    m.bounds.minX = 843;
    m.bounds.maxX = 1091;
    m.bounds.minY = 332;
    m.bounds.maxY = 580;
    m.doneAt = 200;
    // Both layers run over the same 0 to 200 that `doneAt` ends at, the fried look coming in while
    // the raw one fades. Changing one of these numbers alone would end the frying with the layers
    // half changed, or finish the change early.
    SpatulaFryMember::CookedLayer fried{d, 0, 200};
    SpatulaFryMember::CookedLayer raw{s, 0, 200};
    raw.fades = true;
    m.layers = {fried, raw};
    m.hotAir = presets::hotAir(oilAt());
    m.exit.dx = 1920;
    m.exit.sec = 0.5;
    m.exit.alpha = 0;
    return m;
}

// Without an oil clip this gives a default point, so the hot air and the stars still get a
// position.
engine::Point MacoTask1::oilAt() const { return oil ? engine::Point{oil->x(), oil->y()} : engine::Point{}; }

void MacoTask1::start() { delayedCall(1, guard<MacoTask1>(&MacoTask1::onArm)); }

void MacoTask1::onArm() {
    view->setMouseChildren(true);
    stove->arm();
}

void MacoTask1::onStoveOn() {
    step = STEP_OIL;
    times = 0;
    if (!tools) return;
    // The pour is enabled only when the slide has finished, so the bottle can't be taken from a
    // moving tray.
    tweenTo(tools, 0.5, {{"x", posObj["tools"].x}, {"alpha", 1}},
            TweenOptions().ease(Ease::backOut(1.4)).onComplete(guard<MacoTask1>([](MacoTask1& t) {
                t.oilPour->enable();
            })));
}

void MacoTask1::onOilPoured() {
    step = STEP_HEAT;
    times = 0;
    if (paopao) {
        // Alpha goes to zero before the clip is shown, so the bubbles don't flash at full strength
        // before the first heating tick.
        paopao->setAlpha(0);
        paopao->setVisible(true);
    }
}

void MacoTask1::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    switch (step) {
        case STEP_OIL:
            oilPour->tick(info);
            break;
        case STEP_HEAT:
            times += static_cast<int>(info.dt);
            // After 500 ms the alpha is 500 / 2000 = 0.25. The cast is needed: an integer division
            // would stay 0 until the heating ends.
            if (paopao) paopao->setAlpha(static_cast<double>(times) / HEAT_MS);
            if (times >= HEAT_MS) bringTortillas();
            break;
        case STEP_BING_HEAT1:
        case STEP_BING_HEAT2:
            if (fry) fry->tick(info);
            break;
        default: break;
    }
}

void MacoTask1::bringTortillas() {
    // Leaving STEP_HEAT at once makes this run a single time; otherwise each further tick would
    // restart the slide.
    step = STEP_BING1;
    if (!tools) return;
    const Place& home = posObj["tools"];
    tools->gotoAndStop(2);
    tools->setVisible(true);
    tools->setAlpha(0);
    // Set from the saved home, so the tray starts 800 to the right wherever it was left.
    tools->setX(home.x + 800);
    tweenTo(tools, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().onComplete(guard<MacoTask1>(&MacoTask1::enableTortilla)));
}

// Reached after the tray's slide for the first tortilla and directly from onTortillaFried() for
// the second. The old drop is destroyed first, so two drops never work on the same tray.
void MacoTask1::enableTortilla() {
    if (drop) drop->destroy();
    ReleaseDrop::Hooks hooks;
    hooks.onPressed = guard<MacoTask1>(&MacoTask1::onTortillaPressed);
    hooks.onArrived = guard<MacoTask1>(&MacoTask1::onTortillaLanded);
    drop = ReleaseDrop::create(view, bingRow(), std::move(hooks));
    drop->enable();
}

void MacoTask1::onTortillaPressed() {
    // One clip serves both tortillas: the second starts raw and opaque,
    // wherever the first one's exit had taken it.
    if (s) s->setAlpha(1);
    if (d) d->setAlpha(0);
    if (bing) bing->setAlpha(1);
    if (tools)
        if (auto onTray = tools->getChildByName(step == STEP_BING1 ? "bing1" : "bing2")) onTray->setVisible(false);
}

void MacoTask1::onTortillaLanded() {
    // Only the two waiting phases may go on, since the increment below is right just for them: 3
    // becomes 4 and 5 becomes 6, the phases in which tick() feeds the frying.
    if (step != STEP_BING1 && step != STEP_BING2) return;
    const Place& home = posObj["jiaZi"];
    if (jiaZi) {
        jiaZi->setVisible(true);
        // The first round's exit fades the tongs to alpha 0, so they are made opaque again for the
        // second.
        jiaZi->setAlpha(1);
    }
    ++step;
    // A new frying ends the previous one, and with it the tongs' way out.
    if (fry) fry->destroy();
    fry = SpatulaFry::create(view, fryRow(), guard<MacoTask1>(&MacoTask1::onTortillaFried));
    // Starts from the tongs' saved place, because the previous exit carried them far to the right.
    fry->begin({home.x, home.y});
}

void MacoTask1::onTortillaFried() {
    // The first tortilla turns 4 into 5 (STEP_BING2) and opens the second round. The second turns
    // 6 into 7 (STEP_END), for which tick() has no case, so the ticks do nothing more.
    ++step;
    if (step == STEP_BING2) {
        if (bing) tweenTo(bing, 0.3, {{"x", bing->x() + 1000}, {"alpha", 0}});
        if (tools) tools->setVisible(true);
        enableTortilla();
        return;
    }
    showStarsAt(oilAt());
    taskComplete();
}

void MacoTask1::onDestroy() {
    // `drop` and `fry` are still null when the step is destroyed before the tortillas, hence the
    // check.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{stove, oilPour, drop, fry})
        if (f) f->destroy();
}

}  // namespace game
