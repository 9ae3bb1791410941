/*
 * Gives two library symbols the same tap behaviour, with the current frame as the only state.
 */
#include "game/ui/Click2Play.hpp"

#include "engine/library/Library.hpp"
#include "game/MouseTouch.hpp"

namespace game {

void Click2Play::bind(engine::Library& library) {
    library.bindClass<Click2Play>(SYMBOL);
    library.bindClass<Click2Play>(SYMBOL_BOWL);
}

void Click2Play::onCreated() {
    MovieClip::onCreated();
    gotoAndStop(1);
    MouseTouch::addEventListener(*this, "click", &Click2Play::onTap, sharedAs<Click2Play>());
}

void Click2Play::onTap(engine::PointerEvent&) {
    // On frame 2 the test fails, so a second tap changes nothing.
    if (currentFrame() == 1) gotoAndStop(2);
}

}  // namespace game
