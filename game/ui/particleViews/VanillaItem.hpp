/*
 * Triples the base radius to 30; the constructor draws the dot once initConfig() has set both
 * fields.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: vanilla.
class VanillaItem : public TiaoWeiLiao {
public:
    VanillaItem() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0x420C0C;
        radius = 30;
    }
};

}  // namespace game
