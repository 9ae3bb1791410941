/*
 * Bounds the language number by the clip's frame count: 4 on a three-frame clip gives frame 1.
 */
#include "game/clips/showLangFrame.hpp"

#include "game/vo/GameData.hpp"

namespace game {

void showLangFrame(engine::MovieClip& clip) {
    int lang = GameData::lang;
    clip.gotoAndStop(lang >= 1 && lang <= clip.totalFrames() ? lang : 1);
}

}  // namespace game
