/*
 * Switches off pointer input for the clip and its children once frame 1's script runs.
 */
#include "game/clips/ShuRuWenBen_1516.hpp"

namespace game {

void ShuRuWenBen_1516::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &ShuRuWenBen_1516::onFrame1, sharedAs<ShuRuWenBen_1516>());
}

void ShuRuWenBen_1516::onFrame1() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

}  // namespace game
