/*
 * Builds the settings of pours that differ mainly in which clip is in the hand: the tool itself
 * (toolInHandPour()) or a pouring clip held as its proxy (the two batter rows and
 * puddingSugarBag()). That choice decides what a release sends back and what the exit moves, so
 * the hold, release and exit fields have to be changed together. The particle functions return
 * fresh lists by value, which callers may extend without affecting another row.
 */
#include "game/ui/families/presets/ZonePourPresets.hpp"

#include "game/ui/families/presets/ShakerPourPresets.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/particleViews/SugarItem.hpp"

namespace game::presets {

namespace {
using Member = ZonePourMember;
}  // namespace

ParticleSystem::Config batterParticles(double emitAngle, bool opaque) {
    ParticleSystem::Config c = {
        {"maxParticles", 100},
        {"emitAngle", emitAngle},
        {"emitAngleVariance", 20},
        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", 1000},
        {"lifespanVariance", 0},
        {"createInterval", 0},
        {"createVars", 0},
        {"startScale", 0.8},
        {"startScaleVars", 0.4},
        {"endScale", 0.8},
        {"endScaleVars", 0.2},
        {"maxY", 830},
    };
    // The alpha entries are added only on request; without them the list says nothing about alpha
    // and the particle system's own handling applies.
    if (opaque) {
        c.emplace_back("startAlpha", 1);
        c.emplace_back("endAlpha", 1);
    }
    return c;
}

// One `sec` times three separate moves: with 0.3 the tilt, the way back upright and the flight
// home take 0.3 seconds each. No zone, flow or pour time is set here, so a caller that forgets
// them gets the member's defaults.
ZonePourMember toolInHandPour(std::shared_ptr<engine::DisplayObject> tool, SubTaskBase::Place home, double sec) {
    Member m;
    m.hold.tool = std::move(tool);
    m.hold.mode = Member::Hold::Mode::Own;
    m.hold.home = home;
    m.hold.grabScale = StepFamily::GRAB_SCALE;
    m.tilt.on = true;
    m.tilt.sec = sec;
    m.tilt.restRotation = 0;
    m.tilt.backSec = sec;
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = sec;
    m.release.rotation = 0;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.alpha = 0;
    return m;
}

ZonePourMember batterPowderRow(std::shared_ptr<engine::DisplayObject> bag,
                               std::shared_ptr<engine::DisplayObject> pouring,
                               SubTaskBase::Place home, SlideHint hint) {
    Member m;
    m.hold.tool = std::move(bag);
    m.hold.proxy = std::move(pouring);
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    // The bag hides while its pouring clip is out, so the two never show together. The release
    // below therefore tweens the clip to the tool's position, where it hides again.
    m.hold.hideToolOnPress = true;
    m.hold.home = home;
    m.hold.pressEffect = true;
    m.zone = PourZone::rect(1115, 1440, 573, 277);
    m.tilt.on = true;
    m.tilt.sec = 0.2;
    m.tilt.backSec = 0.2;
    m.flow.made = Member::Flow::Made::AtPress;
    m.durationMs = 3000;
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::ToolPosition;
    m.release.sec = 0.5;
    m.release.hideAfter = true;
    // The clip in the hand makes the exit because the bag was hidden by the press; moving the tool
    // instead would show nothing leaving.
    m.exit.mover = Member::Exit::Mover::Proxy;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    m.exit.removeProxy = true;
    m.exit.removeTool = true;
    m.hint = std::move(hint);
    return m;
}

ZonePourMember batterSugarRow(std::shared_ptr<engine::DisplayObject> sugar,
                              std::shared_ptr<engine::DisplayObject> pouring,
                              SubTaskBase::Place home, std::shared_ptr<engine::DisplayObject> layer, SlideHint hint) {
    Member m;
    m.hold.tool = std::move(sugar);
    m.hold.proxy = std::move(pouring);
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    // Unlike the powder bag, the jar stays in view while its clip pours. That is why the release
    // can simply hide the clip, and why the jar is what slides out at the end.
    m.hold.hideToolOnPress = false;
    m.hold.proxyRotation = 0;
    m.hold.home = home;
    m.hold.pressEffect = true;
    m.zone = PourZone::rect(1039, 1460, 613, 277);
    m.flow.emitterOffset = {-140, 50};
    m.tilt.on = false;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    // 90 is the emit angle and `true` adds the two alpha entries, so the list holds the 14 common
    // entries plus startAlpha and endAlpha.
    m.flow.particles = batterParticles(90, true);
    m.flow.made = Member::Flow::Made::AtPress;
    m.durationMs = 3000;
    m.growth.layers = {LayerRule::scale(std::move(layer))};
    m.release.kind = Member::Release::Kind::HideAtOnce;
    // The clip has to be hidden explicitly, since the exit moves only the jar and would leave the
    // clip standing over the bowl.
    m.exit.hideProxy = true;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    m.exit.removeProxy = true;
    m.hint = std::move(hint);
    return m;
}

// The scale goes from about 0.8 to about 1.5, so the drops nearly double in size on their way. A
// longer `lifespan` spreads the same growth over more time.
ParticleSystem::Config puddingLiquidParticles(double emitAngle, double lifespan, double maxY) {
    return {
        // clang-format off
        {"maxParticles", 100},
        {"startParticles", 20},
        {"emitAngle", emitAngle},
        {"emitAngleVariance", 30},
        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", lifespan},
        {"lifespanVariance", 0},
        {"createInterval", 0},
        {"createVars", 0},
        {"startScale", 0.8},
        {"startScaleVars", 0.4},
        {"endScale", 1.5},
        {"endScaleVars", 0.2},
        {"maxY", maxY},
        // clang-format on
    };
}

ParticleSystem::Config puddingSugarParticles(double maxY) {
    ParticleSystem::Config c = shakerParticles();
    // shakerParticles() returned a copy, so the limit reaches this config alone and the shakers
    // stay without one.
    c.emplace_back("maxY", maxY);
    return c;
}

ZonePourMember puddingSugarBag(std::shared_ptr<engine::DisplayObject> tool,
                               std::shared_ptr<engine::DisplayObject> proxy,
                               SubTaskBase::Place home, PourZone zone, std::vector<LayerRule> growth, double maxY) {
    Member m;
    m.hold.tool = std::move(tool);
    m.hold.proxy = std::move(proxy);
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    m.hold.home = home;
    m.zone = zone;
    m.flow.emitterOffset = {-140, 90};
    m.tilt.on = false;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.particles = puddingSugarParticles(maxY);
    m.flow.made = Member::Flow::Made::AtEnable;
    m.durationMs = 3000;
    m.growth.layers = std::move(growth);
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.5;
    // The offset applies to the home position: with a home y of 700 the proxy flies to y 600 and
    // hides there.
    m.release.dy = -100;
    m.release.rotation = 0;
    m.release.hideAfter = true;
    m.exit.hideProxy = true;
    m.exit.hideTool = true;
    // Both clips are hidden by the two lines above, so there is nothing left to slide out.
    m.exit.mover = Member::Exit::Mover::None;
    return m;
}

}  // namespace game::presets
