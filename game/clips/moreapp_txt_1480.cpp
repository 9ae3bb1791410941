/*
 * Sets the clip's visibility from the platform check whenever its frame 1 script runs.
 */
#include "game/clips/moreapp_txt_1480.hpp"

#include "game/vo/GameData.hpp"

namespace game {

void moreapp_txt_1480::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &moreapp_txt_1480::onFrame1, sharedAs<moreapp_txt_1480>());
}

void moreapp_txt_1480::onFrame1() { setVisible(GameData::isAndroid()); }

}  // namespace game
