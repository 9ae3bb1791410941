/*
 * Leaves the radius at the base's 10 and changes the colour, drawing once during construction.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: chili.
class LaJiao : public TiaoWeiLiao {
public:
    LaJiao() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xED4545;
        radius = 10;
    }
};

}  // namespace game
