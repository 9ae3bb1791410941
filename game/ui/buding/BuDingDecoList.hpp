#pragma once
#include "game/ui/families/DecoPickList.hpp"

namespace game {

// The pudding's topping list: TOPPINGS items obj1 .., scrolled vertically
// between minVal and maxVal inside viewRect (design units, set in
// initConfig); drag-outs make "BD_DECO_<n>".
class BuDingDecoList : public DecoPickList {
public:
    static constexpr const char* SYMBOL = "BuDingDecoList";
    static constexpr int TOPPINGS = 10;

protected:
    void initConfig() override {
        DecoPickList::initConfig();
        viewRect = {0, 0, 256, 920};
        minVal = 0;
        maxVal = 2604 - 880;
        itemPrefix = "obj";
        itemCount = TOPPINGS;
        copyPrefix = "BD_DECO_";
    }
};

}  // namespace game
