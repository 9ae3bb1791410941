/*
 * Clears before drawing, so a repeated draw() replaces the circle instead of stacking another.
 */
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

void TiaoWeiLiao::draw() {
    initConfig();
    engine::Graphics& g = graphics();
    g.clear();
    g.beginFill(color);
    g.drawCircle(0, 0, radius);
    g.endFill();
}

}  // namespace game
