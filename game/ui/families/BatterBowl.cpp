/*
 * Builds the settings for three batter steps: pouring powder, shaking in sugar and cracking an
 * egg. The functions keep no state and start nothing; each fills a fresh row from the clips, place
 * and hint it is given and returns it by value. The sugar row is complete with its grains from
 * batterParticles(), while the powder row leaves its particles, rotations and growth for the
 * caller to set before use.
 */
#include "game/ui/families/BatterBowl.hpp"

#include "game/ui/particleViews/SugarItem.hpp"

namespace game {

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
    // Without opaque the list carries no alpha entries at all, so the alpha is left to the
    // particle system.
    if (opaque) {
        c.emplace_back("startAlpha", 1);
        c.emplace_back("endAlpha", 1);
    }
    return c;
}

ZonePourMember batterPowderRow(std::shared_ptr<engine::DisplayObject> bag, std::shared_ptr<engine::DisplayObject> pouring,
                               SubTaskBase::Place home, SlideHint hint) {
    Member m;
    m.hold.tool = std::move(bag);
    m.hold.proxy = std::move(pouring);
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    // The bag is out of sight from the press on, so the pouring clip stands in for it in the
    // release and exit settings below.
    m.hold.hideToolOnPress = true;
    m.hold.home = home;
    m.hold.pressEffect = true;
    m.zone = PourZone::rect(749, 1480, 830);
    m.tilt.on = true;
    m.tilt.sec = 0.2;
    m.tilt.backSec = 0.2;
    m.flow.made = Member::Flow::Made::AtPress;
    m.durationMs = 3000;
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::ToolPosition;
    m.release.sec = 0.5;
    m.release.hideAfter = true;
    // The clip is what the player sees at the end, so it makes the exit; the hidden bag is merely
    // removed with it.
    m.exit.mover = Member::Exit::Mover::Proxy;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    m.exit.removeProxy = true;
    m.exit.removeTool = true;
    m.hint = std::move(hint);
    return m;
}

ZonePourMember batterSugarRow(std::shared_ptr<engine::DisplayObject> sugar, std::shared_ptr<engine::DisplayObject> pouring,
                              SubTaskBase::Place home, std::shared_ptr<engine::DisplayObject> layer, SlideHint hint) {
    Member m;
    m.hold.tool = std::move(sugar);
    m.hold.proxy = std::move(pouring);
    m.hold.mode = Member::Hold::Mode::ProxyAtTouch;
    // Unlike the powder bag, the sugar stays visible while its clip pours. So a release can drop
    // the clip at once with no tween back, and at the end the sugar itself slides out.
    m.hold.hideToolOnPress = false;
    m.hold.proxyRotation = 0;
    m.hold.home = home;
    m.hold.pressEffect = true;
    m.zone = PourZone::rect(740, 1470, 830);
    m.flow.emitterOffset = {-140, 50};
    m.tilt.on = false;
    m.flow.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.flow.particles = batterParticles(90, true);
    m.flow.made = Member::Flow::Made::AtPress;
    m.durationMs = 3000;
    m.growth.layers = {LayerRule::scale(std::move(layer))};
    m.release.kind = Member::Release::Kind::HideAtOnce;
    m.exit.hideProxy = true;
    m.exit.mover = Member::Exit::Mover::Tool;
    m.exit.dx = 800;
    m.exit.alpha = 0;
    m.exit.sec = 0.2;
    // Only the clip is marked for removal; the row leaves removeTool at its default.
    m.exit.removeProxy = true;
    m.hint = std::move(hint);
    return m;
}

EggCrackMember batterEggRow(std::shared_ptr<engine::DisplayObject> egg, std::shared_ptr<engine::MovieClip> crackClip,
                            std::shared_ptr<engine::DisplayObject> layer, SlideHint hint) {
    EggCrackMember m;
    m.holder = std::move(egg);
    m.pressEffect = true;
    m.crackClip = std::move(crackClip);
    m.flightSec = 0.3;
    // Letting go does not by itself end the egg's drag, so the egg can be picked up again after a
    // release that missed.
    m.dragEndsAtRelease = false;
    m.removeEggAtLanding = true;
    m.sound = "FX_EGG";
    m.soundImmediate = false;
    m.removeCrackAtEnd = true;
    m.layer = std::move(layer);
    m.hint = std::move(hint);
    return m;
}

}  // namespace game
