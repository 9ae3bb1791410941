#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// A one-shot effect clip: it plays from frame 1 when made and, on its frame
// `lastFrame`, stops and leaves its parent, so whoever adds it never has to
// remove it. The star bursts are the two kinds.
//
// When the clip data has fewer frames than the clip expects, the script goes on
// the data's last frame instead (and the mismatch is traced), so a burst never
// stays on screen for ever.
class StarBurst : public engine::MovieClip {
public:
    explicit StarBurst(int lastFrame) : lastFrame_(lastFrame) {}

    // The frame whose script removes the clip.
    int lastFrame() const { return lastFrame_; }

    void onCreated() override;

private:
    void finish();

    int lastFrame_;
};

}  // namespace game
