#pragma once
#include <cstdint>

namespace game {

// Whole milliseconds of the running engine's clock, wrapping like a 32-bit
// millisecond counter (differences of two readings stay right across the
// wrap). 0 when no engine runs. The particle systems and the scrolling
// controllers time their moves with it.
std::uint32_t getTimer();

}  // namespace game
