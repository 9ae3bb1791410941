/*
 * Schedules the clip's own removal through a frame script placed when the clip is created.
 */
#include "game/support/StarBurst.hpp"

#include <string>

#include "engine/system/Trace.hpp"

namespace game {

void StarBurst::onCreated() {
    MovieClip::onCreated();
    int frame = lastFrame_;
    if (totalFrames() < frame) {
        engine::system::trace("StarBurst: clip '" + symbolName() + "' has " + std::to_string(totalFrames()) +
                              " frames, expected " + std::to_string(frame) + "; removing it on its last frame");
        // With 12 frames where 15 were expected, the script lands on 12, a frame that exists.
        frame = totalFrames();
    }
    addFrameScript(frame, &StarBurst::finish, sharedAs<StarBurst>());
}

void StarBurst::finish() {
    stop();
    removeFromParent();
}

}  // namespace game
