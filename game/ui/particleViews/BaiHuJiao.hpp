#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: white pepper, an off-white dot the size of its sibling seasonings (chili, mustard), so it stays visible on a white plate.
class BaiHuJiao : public TiaoWeiLiao {
public:
    BaiHuJiao() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xEFE6D2;
        radius = 10;
    }
};

}  // namespace game
