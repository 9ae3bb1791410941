/*
 * Defers the choice of language frame to a script on frame 1, using the shared showLangFrame.
 */
#include "game/clips/areusure_1505.hpp"

#include "game/clips/showLangFrame.hpp"

namespace game {

void areusure_1505::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &areusure_1505::onFrame1, sharedAs<areusure_1505>());
}

void areusure_1505::onFrame1() { showLangFrame(*this); }

}  // namespace game
