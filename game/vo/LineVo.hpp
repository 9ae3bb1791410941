#pragma once
#include <optional>
#include <vector>

#include "engine/display/Geometry.hpp"

namespace game {

// A line segment with its line equation and bounding box: the geometry of the
// swipe cutter (a cut line, an edge of a piece's outline).
//
// A segment whose ends differ by less than 1 in x counts as vertical: then `k`
// is NaN and `b` is the x of pt1. Otherwise `k` is the slope (y change per x
// change) and `b` the y at x = 0. Tolerances are those the cutter relies on:
// crossings must lie within both boxes widened by TOLERANCE, slopes closer
// than TOLERANCE are parallel.
class LineVo {
public:
    LineVo(engine::Point p1, engine::Point p2);

    // Crossing point of two segments, or nothing: parallel segments (equal
    // slopes, or sloped ones closer than TOLERANCE) and two vertical ones
    // never cross; the point must lie in both segments' boxes (widened by
    // TOLERANCE).
    static std::optional<engine::Point> getCrossPoint(const LineVo& a, const LineVo& b);

    // Lengthens the segment by `length` in all, half at each end, along its
    // own direction; a vertical segment grows in y (its lower-y end goes to the
    // new minY, the other to the new maxY). k and b stay.
    void toLong(double length);
    // y of the line at x; NaN for a vertical line.
    double getY(double x) const;
    // Is the point within the segment's box widened by TOLERANCE?
    bool isPtOnLine(engine::Point p) const;
    // Does the point lie on this line? The segment from the point to pt1 (to
    // pt2 when the point is within 1 of pt1) must have the same k and b,
    // each within TOLERANCE (or both be vertical with b within TOLERANCE).
    bool isContainPt(engine::Point p) const;
    // The push that moves a piece away from this (cut) line: length PUSH, from
    // the foot of the perpendicular towards the first vertex not on the line
    // (the last vertex if all are). A vertex at its own foot gives no push.
    engine::Point getNormalLineFarPt(const std::vector<engine::Point>& vertices) const;

    bool isVertical() const;

    // Distance of the push and box widening; public for tests and callers.
    static constexpr double PUSH = 10;
    static constexpr double TOLERANCE = 0.001;

    engine::Point pt1;
    engine::Point pt2;
    double k = 0;
    double b = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

private:
    void updateBox();
};

}  // namespace game
