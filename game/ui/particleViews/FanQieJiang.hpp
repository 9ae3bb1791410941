#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: tomato sauce, larger than the plain dots and blurred.
class FanQieJiang : public TiaoWeiLiao {
public:
    FanQieJiang() : TiaoWeiLiao(Deferred{}) {
        draw();
        filters = {engine::BlurFilter{8, 8, 3}};
    }

protected:
    void initConfig() override {
        color = 0xFF3B15;
        radius = 20;
    }
};

}  // namespace game
