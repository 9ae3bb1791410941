/*
 * Two end points become a line equation and a box, and the cutter's questions are answered from
 * these. The equation describes the endless line and the box limits it to the segment:
 * getCrossPoint() uses both, isContainPt() compares equations alone. Writing pt1 or pt2 directly
 * leaves k, b and the box unchanged.
 */
#include "game/vo/LineVo.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool bothNumbersEqual(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }

}  // namespace

LineVo::LineVo(engine::Point p1, engine::Point p2) : pt1(p1), pt2(p2) {
    // Keeps the divisor below at least 1 in size. (0, 1) to (2, 5) gives k = 2, b = 1; (0, 0) to
    // (0.5, 9) is vertical with b = 0.
    if (std::abs(p1.x - p2.x) < 1) {
        k = NAN;
        b = p1.x;
    } else {
        k = (p2.y - p1.y) / (p2.x - p1.x);
        b = p1.y - k * p1.x;
    }
    updateBox();
}

void LineVo::updateBox() {
    minX = std::min(pt1.x, pt2.x);
    maxX = std::max(pt1.x, pt2.x);
    minY = std::min(pt1.y, pt2.y);
    maxY = std::max(pt1.y, pt2.y);
}

bool LineVo::isVertical() const { return std::isnan(k); }

double LineVo::getY(double x) const { return isVertical() ? NAN : k * x + b; }

std::optional<engine::Point> LineVo::getCrossPoint(const LineVo& l1, const LineVo& l2) {
    if (bothNumbersEqual(l1.k, l2.k)) return std::nullopt;
    if (!l1.isVertical() && !l2.isVertical() && std::abs(l1.k - l2.k) < TOLERANCE) return std::nullopt;
    if (l1.isVertical() && l2.isVertical()) return std::nullopt;
    engine::Point p;
    if (l1.isVertical()) {
        p = {l1.b, l2.getY(l1.b)};
    } else if (l2.isVertical()) {
        p = {l2.b, l1.getY(l2.b)};
    } else {
        // Equating both lines gives x. For y = x and y = 4 - x it is (4 - 0) / (1 + 1) = 2, a
        // crossing at (2, 2).
        p.x = (l2.b - l1.b) / (l1.k - l2.k);
        p.y = l1.k * p.x + l1.b;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    if (!l1.isPtOnLine(p) || !l2.isPtOnLine(p)) return std::nullopt;
    return p;
}

void LineVo::toLong(double length) {
    const double half = length / 2;
    if (isVertical()) {
        minY -= half;
        maxY += half;
        if (pt1.y <= pt2.y) {
            pt1.y = minY;
            pt2.y = maxY;
        } else {
            pt2.y = minY;
            pt1.y = maxY;
        }
        return;
    }
    // (0, 0) to (3, 4) with length 10: len is 5, the step (3, 4), the new ends (-3, -4) and (6,
    // 8).
    const double dx = pt2.x - pt1.x, dy = pt2.y - pt1.y;
    const double len = std::hypot(dx, dy);  // >= 1: a sloped segment spans at least 1 in x
    const double ux = dx / len * half, uy = dy / len * half;
    pt1 = {pt1.x - ux, pt1.y - uy};
    pt2 = {pt2.x + ux, pt2.y + uy};
    updateBox();
}

bool LineVo::isPtOnLine(engine::Point p) const {
    return p.x >= minX - TOLERANCE && p.x <= maxX + TOLERANCE && p.y >= minY - TOLERANCE &&
           p.y <= maxY + TOLERANCE;
}

bool LineVo::isContainPt(engine::Point p) const {
    // A probe shorter than 1 would count as vertical whatever its direction, so a point near pt1
    // is measured from pt2.
    const bool nearPt1 = std::hypot(p.x - pt1.x, p.y - pt1.y) < 1;
    const LineVo probe(p, nearPt1 ? pt2 : pt1);
    if (isVertical() || probe.isVertical())
        return isVertical() && probe.isVertical() && std::abs(probe.b - b) < TOLERANCE;
    return std::abs(probe.b - b) < TOLERANCE && std::abs(probe.k - k) < TOLERANCE;
}

engine::Point LineVo::getNormalLineFarPt(const std::vector<engine::Point>& vertices) const {
    if (vertices.empty()) return {};
    engine::Point far = vertices.back();
    for (const auto& v : vertices) {
        if (!isContainPt(v)) {
            far = v;
            break;
        }
    }
    engine::Point foot;
    if (isVertical()) {
        foot = {b, far.y};
    } else if (std::abs(k) < 0.0001) {
        foot = {far.x, b};
    } else {
        // The perpendicular through the vertex: y = -x / k + (far.y + far.x / k).
        const double bn = far.y + far.x / k;
        // For y = x and vertex (0, 4), bn is 4, the foot (2, 2) and the push about (-7.07, 7.07).
        // Nearly flat lines branch off earlier because far.x / k would grow without bound.
        foot.x = (bn - b) / (k + 1 / k);
        foot.y = k * foot.x + b;
    }
    const double dx = far.x - foot.x, dy = far.y - foot.y;
    const double len = std::hypot(dx, dy);
    // A vertex on its own foot has no side of the line to move to.
    if (!(len > 0) || !std::isfinite(len)) return {};
    return {dx / len * PUSH, dy / len * PUSH};
}

}  // namespace game
