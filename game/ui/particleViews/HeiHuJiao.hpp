/*
 * Keeps the base radius of 10, so colour alone sets this dot apart from the base's.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: pepper.
class HeiHuJiao : public TiaoWeiLiao {
public:
    HeiHuJiao() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xB56312;
        radius = 10;
    }
};

}  // namespace game
