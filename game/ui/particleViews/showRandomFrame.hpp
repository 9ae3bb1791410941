#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// Stops the clip on one of its frames, each equally likely (drawn from the
// global random source).
void showRandomFrame(engine::MovieClip& clip);

}  // namespace game
