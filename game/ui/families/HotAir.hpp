#pragma once
#include "game/effect/ParticleSystem.hpp"

namespace game {

// The hot air over a frying pan (TPL_HOT_AIR puffs, SpatulaFryMember::air):
// at most two puffs, one a second, each rising 400 px straight up from
// anywhere in a 200 x 180 area about the system in 2 s while it fades out.
inline ParticleSystem::Config hotAirConfig() {
    return {
        {"emitterVariance", ParticleSystem::XY{200, 180}},
        {"endAlpha", 0},
        {"lifespan", 2000},
        {"lifespanVariance", 0},
        {"speed", 200},
        {"gravity", ParticleSystem::XY{0, 0}},
        {"emitAngle", -90},
        {"emitAngleVariance", 0},
        {"maxParticles", 2},
        {"startParticles", 0},
        {"createInterval", 1000},
    };
}

}  // namespace game
