#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// A one-shot animation placed on frame 2 of a tap prop (such as Click2Play):
// it plays once and, on its last scripted frame, stops and sets its parent
// clip back to frame 1, stopped, so the prop is ready for the next tap (which
// leaves frame 1 and builds a fresh one-shot). A parent that is no timeline
// clip is left alone.
class OneShotProp : public engine::MovieClip {
public:
    explicit OneShotProp(int lastFrame) : lastFrame_(lastFrame) {}

    void onCreated() override;
    int lastFrame() const { return lastFrame_; }

private:
    void onLastFrame();

    int lastFrame_;
};

}  // namespace game
