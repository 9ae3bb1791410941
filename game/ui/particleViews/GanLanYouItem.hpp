/*
 * A dot of three times the base radius, 30 against 10, drawn once as it is constructed.
 */
#pragma once
#include "game/ui/particleViews/TiaoWeiLiao.hpp"

namespace game {

// Seasoning dot: olive oil.
class GanLanYouItem : public TiaoWeiLiao {
public:
    GanLanYouItem() : TiaoWeiLiao(Deferred{}) {
        draw();
    }

protected:
    void initConfig() override {
        color = 0xFAC900;
        radius = 30;
    }
};

}  // namespace game
