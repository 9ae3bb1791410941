#pragma once
#include "game/ui/families/DecoPickList.hpp"

namespace game {

// The pudding's topping list: ten items obj1 .. obj10, scrolled vertically
// (0 .. 2604 - 880 in a 256 x 920 window); drag-outs make "BD_DECO_<n>".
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
