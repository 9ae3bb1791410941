#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// The question caption of the skip confirmation: one frame per language; its
// frame 1 script shows the frame of the player's language.
class areusure_1505 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "areusure_1505";

    void onCreated() override;

private:
    void onFrame1();
};

}  // namespace game
