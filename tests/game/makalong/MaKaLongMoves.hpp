#pragma once
// How a finger plays the macaron's steps, for the macaron's tests: the tilted
// tools held by their tips, and copies dragged sideways out of a list.
#include <cmath>
#include <numbers>

#include <string_view>

#include "engine/testing/Harness.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace makalong_test {

// The stage point of the place the step saved for its clip `name`: where
// that clip rests, wherever it is now.
inline engine::Point homeOf(const game::SubTaskBase& s, std::string_view name) {
    const auto& p = s.posObj.find(name)->second;
    return s.view->localToGlobal({p.x, p.y});
}

// Where the finger holds a tool grabbed at its origin and turned by
// `rotationDeg` so that its point `tip` (in the tool's own coordinates) is at p.
inline engine::Point fingerForTip(engine::Point p, engine::Point tip, double rotationDeg) {
    const double a = rotationDeg * std::numbers::pi / 180;
    return {p.x - (tip.x * std::cos(a) - tip.y * std::sin(a)), p.y - (tip.x * std::sin(a) + tip.y * std::cos(a))};
}

// Presses at `from` on an item of a vertical list, moves 40 across it (a
// drag-out), then on to `to` in four moves, a frame after each, and lets go.
inline void dragOutOf(engine::testing::Harness& h, engine::Point from, engine::Point to, int id = 1) {
    h.press(from, id);
    h.frames(1);
    h.move({from.x + 40, from.y}, id);
    h.frames(1);
    for (int i = 1; i <= 4; ++i) {
        h.move({from.x + 40 + (to.x - from.x - 40) * i / 4, from.y + (to.y - from.y) * i / 4}, id);
        h.frames(1);
    }
    h.release(to, id);
    h.frames(1);
}

}  // namespace makalong_test
