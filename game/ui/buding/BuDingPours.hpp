#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/ReleaseDropMember.hpp"
#include "game/ui/families/presets/ShakerPourPresets.hpp"
#include "game/ui/families/ZonePourMember.hpp"
#include "game/ui/particleViews/SugarItem.hpp"

namespace game::buding {

// What the pudding's pours and drops share: the particle configurations of
// its liquids and its sugar (they differ only in where the drops end, maxY)
// and the drop of a vessel that flies straight (0.3 s, linear) to its spot,
// and the sugar bag whose pouring clip appears under the finger.

// Milk, cream, vanilla and the water: wide, slow-growing drops.
inline ParticleSystem::Config liquidParticles(double emitAngle, double lifespan, double maxY) {
    return {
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
    };
}

// Sugar: the shakers' opaque grains (shakerParticles()) that fall under
// gravity and fade out, caught at maxY.
inline ParticleSystem::Config sugarParticles(double maxY) {
    ParticleSystem::Config c = presets::shakerParticles();
    c.emplace_back("maxY", maxY);
    return c;
}

// The sugar bag `tool`: a press shows `proxy` under the finger (refused while
// it still shows), sugar flows from (-140, 90) of it without tilting, the
// growth rules follow 3000 ms of pouring; a release sends the proxy to 100 px
// above the bag's home in 0.5 s and hides it there; at the end both hide at
// once. The particle system is made when the bag is enabled.
inline ZonePourMember sugarBag(std::shared_ptr<engine::DisplayObject> tool, std::shared_ptr<engine::DisplayObject> proxy,
                               SubTaskBase::Place home, PourZone zone, std::vector<LayerRule> growth, double maxY) {
    using Member = ZonePourMember;
    Member m;
    m.tool = std::move(tool);
    m.proxy = std::move(proxy);
    m.mode = Member::Mode::ProxyAtTouch;
    m.home = home;
    m.zone = zone;
    m.emitterOffset = {-140, 90};
    m.tilts = false;
    m.itemClass = ParticleSystem::ItemClass::of<SugarItem>();
    m.particles = sugarParticles(maxY);
    m.particlesMade = Member::ParticlesMade::AtEnable;
    m.durationMs = 3000;
    m.growth = std::move(growth);
    m.release.kind = Member::Release::Kind::Tween;
    m.release.to = Member::Release::To::Home;
    m.release.sec = 0.5;
    m.release.dy = -100;
    m.release.rotation = 0;
    m.release.hideAfter = true;
    m.exit.hideProxy = true;
    m.exit.hideTool = true;
    m.exit.mover = Member::Exit::Mover::None;
    return m;
}

// A vessel let go anywhere flies to `target` in 0.3 s, linear; the slide
// hint of `hintOwner` goes at its grab.
inline ReleaseDropMember straightDrop(std::shared_ptr<engine::DisplayObject> clip, SubTaskBase::Place home,
                                      engine::Point target, HintOwner hintOwner) {
    ReleaseDropMember m;
    m.clip = std::move(clip);
    m.home = home;
    m.target = target;
    m.flightSec = 0.3;
    m.flightEase = engine::tween::Ease::linear();
    m.hint.enabled = true;
    m.hint.atEnable = false;
    m.hint.owner = std::move(hintOwner);
    return m;
}

}  // namespace game::buding
