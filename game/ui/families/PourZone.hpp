#pragma once
#include <limits>
#include <memory>
#include <optional>

#include "engine/display/DisplayObject.hpp"

namespace game {

// Where a pour pours: a rectangle of constants with open bounds (left < x <
// right, y < bottom, and top < y where a top is given), or, with `food` set,
// the food clip's bounding rectangle (without strokes) in the space's
// coordinates, grown by growX on the left and right and by growY at the top
// and bottom, then moved by dy, holding a point when left <= x < right and
// top <= y < bottom. The rectangle of a food is taken afresh at every test.
struct PourZone {
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
    std::optional<double> top;
    double bottom = std::numeric_limits<double>::infinity();

    std::shared_ptr<engine::DisplayObject> food;
    double growX = 0;
    double growY = 0;
    double dy = 0;

    static PourZone rect(double left, double right, double bottom, std::optional<double> top = std::nullopt) {
        PourZone z;
        z.left = left;
        z.right = right;
        z.bottom = bottom;
        z.top = top;
        return z;
    }
    static PourZone around(std::shared_ptr<engine::DisplayObject> food, double growX, double growY, double dy) {
        PourZone z;
        z.food = std::move(food);
        z.growX = growX;
        z.growY = growY;
        z.dy = dy;
        return z;
    }

    // `p` in the coordinates of `space` (the step view).
    bool contains(engine::Point p, const engine::DisplayObject& space) const {
        if (food) {
            engine::Rect r = food->getRect(&space);
            const double l = r.x - growX, rt = r.right() + growX;
            const double t = r.y - growY + dy, b = r.bottom() + growY + dy;
            return l <= p.x && p.x < rt && t <= p.y && p.y < b;
        }
        return left < p.x && p.x < right && p.y < bottom && (!top || *top < p.y);
    }
};

}  // namespace game
