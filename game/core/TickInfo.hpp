#pragma once
#include <cstdint>

namespace game {

// The payload of one frame tick: one object per broadcast, shared by every
// listener of that frame.
struct TickInfo {
    // Whole milliseconds from the previous display frame to this one, on the
    // engine clock (also across a pause: a pause is not made up for).
    std::uint32_t dt = 0;
};

}  // namespace game
