#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: tomato sauce, blurred 8 by 8 (quality 3).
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
