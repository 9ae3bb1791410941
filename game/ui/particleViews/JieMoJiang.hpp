/*
 * Doubles the base radius, 20 against 10, so the dot covers four times the base dot's area.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: mustard sauce.
class JieMoJiang : public TiaoWeiLiao {
public:
    JieMoJiang() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xCDD70D;
        radius = 20;
    }
};

}  // namespace game
