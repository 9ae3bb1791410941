/*
 * Registers a frame 1 script that moves the clip to the frame numbered by the current food id.
 */
#include "game/TPL_RE.hpp"

#include "engine/library/Library.hpp"
#include "game/vo/GameData.hpp"

namespace game {

void TPL_RE::bind(engine::Library& library) { library.bindClass<TPL_RE>(SYMBOL); }

void TPL_RE::onCreated() {
    MovieClip::onCreated();
    addFrameScript(1, &TPL_RE::showCurrent, sharedAs<TPL_RE>());
}

void TPL_RE::showCurrent() {
    stop();
    int id = GameData::foodIdx;
    // Ids outside 1 to totalFrames are ignored.
    if (id >= 1 && id <= totalFrames()) gotoAndStop(id);
}

}  // namespace game
