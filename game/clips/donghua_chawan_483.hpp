#pragma once
#include "game/clips/OneShotProp.hpp"

namespace game {

// The tea-bowl one-shot of a tap prop: ends at LAST_FRAME (see OneShotProp).
class donghua_chawan_483 : public OneShotProp {
public:
    static constexpr const char* SYMBOL = "donghua_chawan_483";
    static constexpr int LAST_FRAME = 19;

    donghua_chawan_483() : OneShotProp(LAST_FRAME) {}
};

}  // namespace game
