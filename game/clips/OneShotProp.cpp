#include "game/clips/OneShotProp.hpp"

#include <algorithm>

#include "engine/system/Trace.hpp"

namespace game {

void OneShotProp::onCreated() {
    MovieClip::onCreated();
    int frame = std::min(lastFrame_, totalFrames());
    if (frame < lastFrame_)
        engine::system::trace("OneShotProp '" + symbolName() + "': " + std::to_string(totalFrames()) +
                              " frames, fewer than " + std::to_string(lastFrame_) + "; it ends at its last");
    addFrameScript(frame, &OneShotProp::onLastFrame, sharedAs<OneShotProp>());
}

void OneShotProp::onLastFrame() {
    stop();
    // The parent's goto removes this clip (it lies on the parent's frame 2);
    // the running script keeps it alive until it returns.
    if (auto* parent = this->parent())
        if (auto* clip = parent->asMovieClip()) clip->gotoAndStop(1);
}

}  // namespace game
