#pragma once
#include "game/vo/DragRestrict.hpp"

namespace game {

// Accepts a proposed position whose distance from the centre is at most the
// radius (a position exactly on the circle is accepted). The centre is in the
// coordinates of the moved object's parent and is copied at construction.
class DragCircleRestrict : public DragRestrict {
public:
    DragCircleRestrict(engine::Point centerPt, double radius) : centerPt(centerPt), radius(radius) {}

    bool canMove2(const engine::DisplayObject& view, engine::Point pos) const override;

    engine::Point centerPt;
    double radius;
};

}  // namespace game
