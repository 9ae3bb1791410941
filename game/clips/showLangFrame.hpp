#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// Stops a caption clip on the frame of the player's language (GameData::lang:
// 1 English, 2 simplified Chinese, 3 traditional Chinese); a language the clip
// has no frame for shows frame 1.
void showLangFrame(engine::MovieClip& clip);

}  // namespace game
