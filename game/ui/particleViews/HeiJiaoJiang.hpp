#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: black pepper sauce.
class HeiJiaoJiang : public TiaoWeiLiao {
public:
    HeiJiaoJiang() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0x481406;
        radius = 20;
    }
};

}  // namespace game
