/*
 * Hooks a script to the frame where the intro ends; the script halts the clip and reports upward
 * with a bubbling event.
 */
#include "game/clips/zhuanchangd_3.hpp"

#include <algorithm>
#include <string>

#include "engine/system/Trace.hpp"

namespace game {

void zhuanchangd_3::onCreated() {
    MovieClip::onCreated();
    if (totalFrames() < LAST_FRAME)
        engine::system::trace("zhuanchangd_3: the intro has " + std::to_string(totalFrames()) +
                              " frames, fewer than " + std::to_string(LAST_FRAME) + "; it reports at its last");
    // With only 60 frames, min(80, 60) hooks frame 60, so the report still goes out.
    addFrameScript(std::min(LAST_FRAME, totalFrames()), &zhuanchangd_3::onLastFrame, sharedAs<zhuanchangd_3>());
}

void zhuanchangd_3::onLastFrame() {
    stop();
    dispatchEvent(engine::Event(LOAD_COMPLETED, true));
}

}  // namespace game
