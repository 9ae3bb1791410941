#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// A language caption: its frame 1 script stops it and shows the frame of the
// player's language (1 English, 2 simplified Chinese, 3 traditional Chinese).
class beierdgfv__49 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "beierdgfv__49";

    void onCreated() override;

private:
    void onFrame1();
};

}  // namespace game
