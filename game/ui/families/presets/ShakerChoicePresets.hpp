#pragma once
#include "game/effect/ParticleSystem.hpp"

namespace game::presets {

// The spices of the mushroom soup and the pizza: a burst and then a steady
// stream fanned about straight down without gravity, growing a little and
// staying opaque, caught at `maxY` (ShakerChoiceMember::particles).
inline ParticleSystem::Config spiceParticles(double maxY) {
    return {
        {"startScale", 0.6},
        {"startScaleVars", 0.4},
        {"endScale", 1},
        {"endScaleVars", 0},
        {"endAlpha", 1},
        {"emitAngle", 90},
        {"emitAngleVariance", 45},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"lifespan", 2000},
        {"lifespanVariance", 2000},
        {"speed", 200},
        {"createInterval", 10},
        {"createVars", 0},
        {"startParticles", 30},
        {"maxParticles", 200},
        {"maxY", maxY},
    };
}

}  // namespace game::presets
