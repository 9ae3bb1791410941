#include "game/clips/taidomgh_473.hpp"

#include "game/MouseTouch.hpp"

namespace game {

void taidomgh_473::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &taidomgh_473::onFrame1, sharedAs<taidomgh_473>());
}

void taidomgh_473::onFrame1() {
    stop();
    // Adding the same pair again is ignored, so frame 1 may come back.
    MouseTouch::addEventListener(*this, "click", &taidomgh_473::onTap, sharedAs<taidomgh_473>());
}

void taidomgh_473::onTap(engine::PointerEvent&) { gotoAndStop(currentFrame() == 2 ? 3 : 2); }

}  // namespace game
