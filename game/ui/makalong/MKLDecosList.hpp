#pragma once
#include "game/ui/families/DecoPickList.hpp"

namespace game {

// The macaron's decoration list: items o1 .. o<itemCount>, scrolled
// vertically between minVal and maxVal inside viewRect (design units, set in
// initConfig); drag-outs make "MKL_DECO_<n>".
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
