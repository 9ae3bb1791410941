/*
 * Hooks frame 1 with a script that stops playback before showLangFrame picks the language frame.
 */
#include "game/clips/beierdgfv__49.hpp"

#include "game/clips/showLangFrame.hpp"

namespace game {

void beierdgfv__49::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &beierdgfv__49::onFrame1, sharedAs<beierdgfv__49>());
}

void beierdgfv__49::onFrame1() {
    stop();
    showLangFrame(*this);
}

}  // namespace game
