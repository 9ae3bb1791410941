#pragma once
// How a finger plays the macaron's steps, for the macaron's tests: where its
// clips stand, the tilted tools held by their tips, and copies dragged
// sideways out of a list.
#include <cmath>
#include <numbers>
#include <string>

#include "tests/support/CourseMoves.hpp"
#include "engine/testing/Harness.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"

namespace makalong_test {

using course_moves::homeOf;

// Colouring n of the list on the stage while the list is at rest at 0: 130
// px left of its item's origin, on its row.
inline engine::Point colourAt(const game::MaKaLongTask2& s, int n) {
    const auto items = s.objList->getChild<engine::DisplayObjectContainer>("list");
    const auto item = items->getChildByName("t" + std::to_string(n));
    const engine::Point list = s.objList->localToGlobal({0, 0});
    return {list.x + item->x() - 130, list.y + item->y()};
}
// Shell n on the stage, the tray at its place.
inline engine::Point shellAt(const game::MaKaLongTask3& s, int n) {
    const engine::Point tray = homeOf(s, "objs");
    const auto shell = s.objs->getChildByName("o" + std::to_string(n));
    return {tray.x + shell->x(), tray.y + shell->y()};
}
// Filling n of the list, 80 px left of its item's origin, the list at its
// place; and where the tip fills, over the macaron a little above its centre.
inline engine::Point fillingAt(const game::MaKaLongTask5& s, int n) {
    const engine::Point list = homeOf(s, "list");
    const auto item = s.list->getChildByName("o" + std::to_string(n));
    return {list.x + item->x() - 80, list.y + item->y()};
}
inline engine::Point fillSpot(const game::MaKaLongTask5& s) {
    const engine::Point plate = homeOf(s, "plante");
    return {plate.x, plate.y - 40};
}
// Decoration n of the list on the stage while the list is at rest at 0: the
// item's origin, the list at its place.
inline engine::Point decoAt(const game::MaKaLongTask6& s, int n) {
    const engine::Point list = homeOf(s, "objs");
    const auto items = s.objs->getChild<engine::DisplayObjectContainer>("list");
    const auto item = items->getChildByName("o" + std::to_string(n));
    return {list.x + item->x(), list.y + item->y()};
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
