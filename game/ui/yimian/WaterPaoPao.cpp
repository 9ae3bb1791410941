/*
 * Keeps a bubble's age in its own scale, so growth and the end test need no timer: an end scale of
 * 0.5 takes about 500 ms of ticks.
 */
#include "game/ui/yimian/WaterPaoPao.hpp"

namespace game {

void WaterPaoPao::start(double max) {
    maxScale = max;
    isComplete = false;
    setScale(0);
}

void WaterPaoPao::tick(const TickInfo& info) {
    if (isComplete) return;
    const double seconds = info.dt / 1000.0;
    const double s = scaleX() + seconds;
    setScale(s);
    setY(y() - seconds * RISE_PER_SECOND);
    if (s >= maxScale) {
        setScale(0);
        isComplete = true;
    }
}

}  // namespace game
