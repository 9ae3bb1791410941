#pragma once
#include "game/clips/OneShotProp.hpp"

namespace game {

// The teapot one-shot of a tap prop: ends at LAST_FRAME (see OneShotProp).
class cha_hu_472 : public OneShotProp {
public:
    static constexpr const char* SYMBOL = "cha_hu_472";
    static constexpr int LAST_FRAME = 29;

    cha_hu_472() : OneShotProp(LAST_FRAME) {}
};

}  // namespace game
