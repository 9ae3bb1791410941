/*
 * Reads the current engine's clock and folds it into 32 bits.
 */
#include "game/support/getTimer.hpp"

#include <cmath>

#include "engine/app/Engine.hpp"
#include "engine/system/Clock.hpp"

namespace game {

std::uint32_t getTimer() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return 0;
    const double ms = engine->clock().nowMs();
    if (!(ms >= 0) || !std::isfinite(ms)) return 0;
    // fmod comes before the cast because converting an out-of-range double is undefined;
    // 4294967298.7 gives 2.
    return static_cast<std::uint32_t>(std::fmod(std::floor(ms), 4294967296.0));
}

}  // namespace game
