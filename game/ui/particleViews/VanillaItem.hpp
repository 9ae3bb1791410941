#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: a drop of vanilla extract, the size of a seasoning grain
// so that a pour of it reads as drops, not as blots.
class VanillaItem : public TiaoWeiLiao {
public:
    VanillaItem() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0x7A4A24;
        radius = 12;
    }
};

}  // namespace game
