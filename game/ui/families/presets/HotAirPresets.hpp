#pragma once
#include "engine/display/DisplayObject.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/SpatulaFryMember.hpp"

namespace game::presets {

// The hot air over a frying pan (TPL_HOT_AIR puffs): at most two puffs, one
// a second, each rising straight up from anywhere in an area about the
// system while it fades out.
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

// The hot air of a spatula row at `at` (view coordinates), as the steak,
// the cod and the wrap fry.
inline SpatulaFryMember::HotAir hotAir(engine::Point at) {
    return {ParticleSystem::ItemClass("TPL_HOT_AIR"), hotAirConfig(), at};
}

}  // namespace game::presets
