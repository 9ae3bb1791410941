/*
 * Compares the distance from the centre with the radius; a NaN distance fails the test and refuses
 * the move.
 */
#include "game/vo/DragCircleRestrict.hpp"

#include <cmath>

namespace game {

bool DragCircleRestrict::canMove2(const engine::DisplayObject&, engine::Point pos) const {
    return std::hypot(pos.x - centerPt.x, pos.y - centerPt.y) <= radius;
}

}  // namespace game
