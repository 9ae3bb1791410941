#pragma once
#include "engine/display/MovieClip.hpp"

namespace engine {
class Library;
}

namespace game {

// The picture of one recipe per frame (a frame per DishData food id). Its
// frame 1 script shows, stopped, the frame of the current recipe
// (GameData::foodIdx), so a placed copy shows what is being cooked; with no
// recipe chosen yet it stays on frame 1.
class TPL_RE : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "TPL_RE";

    static void bind(engine::Library& library);

    void onCreated() override;

private:
    void showCurrent();
};

}  // namespace game
