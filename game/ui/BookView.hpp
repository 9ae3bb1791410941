#pragma once
#include "engine/display/MovieClip.hpp"

namespace engine {
class Library;
}

namespace game {

// The hall's recipe book: frame 1 closed, frames 2 to OPEN_FRAME the opening,
// OPEN_FRAME the open book holding the recipe pages (a ReceipView that the
// timeline makes anew at every opening). Made stopped; scripts on frame 1 and
// OPEN_FRAME stop it.
class BookView : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "BookView";
    static constexpr int OPEN_FRAME = 20;

    static void bind(engine::Library& library);

    // Plays the opening from frame 2; it stops on the open frame.
    void show();

    void onCreated() override;
};

}  // namespace game
