#pragma once
#include "game/ui/families/DecoPickList.hpp"

namespace game {

// The macaron's decoration list: eight items o1 .. o8, scrolled vertically
// (0 .. 976 in a 256 x 920 window); drag-outs make "MKL_DECO_<n>".
class MKLDecosList : public DecoPickList {
public:
    static constexpr const char* SYMBOL = "MKLDecosList";

protected:
    void initConfig() override {
        DecoPickList::initConfig();
        viewRect = {0, 0, 256, 920};
        minVal = 0;
        maxVal = 976;
        itemPrefix = "o";
        itemCount = 8;
        copyPrefix = "MKL_DECO_";
    }
};

}  // namespace game
