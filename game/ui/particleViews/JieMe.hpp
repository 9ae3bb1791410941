/*
 * Differs from the base dot in colour alone; both fields are set before the circle is drawn.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: mustard.
class JieMe : public TiaoWeiLiao {
public:
    JieMe() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xA4AD04;
        radius = 10;
    }
};

}  // namespace game
