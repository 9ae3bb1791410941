#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/library/Library.hpp"

namespace game {

// The end-of-dish celebration clip. It plays from frame 1 when made; the dish
// task that shows it puts the script on its last frame (TaskBase).
class Celebration : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "Celebration";

    // Binds the class to its library symbol.
    static void bind(engine::Library& library) { library.bindClass<Celebration>(SYMBOL); }
};

}  // namespace game
