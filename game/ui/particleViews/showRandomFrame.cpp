/*
 * Maps a random draw to a frame number counted from 1: with 4 frames, 0.6 gives 1 + 2 = 3.
 */
#include "game/ui/particleViews/showRandomFrame.hpp"

#include <algorithm>

#include "engine/system/Random.hpp"

namespace game {

void showRandomFrame(engine::MovieClip& clip) {
    const int frames = std::max(1, clip.totalFrames());
    const int frame = 1 + static_cast<int>(engine::system::Random::global().next() * frames);
    clip.gotoAndStop(std::min(frame, frames));
}

}  // namespace game
