#pragma once
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"

namespace game {

// A move restriction of a DragCtrller: asked on every move whether the moved
// object may take the proposed position (in the coordinates of the object's
// parent). The base accepts every move.
class DragRestrict {
public:
    virtual ~DragRestrict() = default;
    virtual bool canMove2(const engine::DisplayObject& view, engine::Point pos) const { return true; }
};

}  // namespace game
