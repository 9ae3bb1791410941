/*
 * Moves a pupil towards a target by a share of its radius.
 */
#include "game/vo/EyeVo.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void EyeVo::update(engine::Point target) {
    if (!view) return;
    const double dx = target.x - centerPt.x;
    const double dy = target.y - centerPt.y;
    const double d = std::hypot(dx, dy);
    // Written as a negation so that NaN is caught too; a zero distance would break the divisions
    // below.
    if (!(d > 0) || !std::isfinite(d)) {
        view->setPosition(centerPt);
        return;
    }
    // With radius 40, a distance of 960 gives a reach of 20.
    const double reach = radius * std::min(1.0, d / FULL_REACH);
    view->setPosition(centerPt.x + dx / d * reach, centerPt.y + dy / d * reach);
}

}  // namespace game
