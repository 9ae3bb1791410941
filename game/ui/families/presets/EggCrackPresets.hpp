#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/ui/families/EggCrackMember.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game::presets {

// The egg of a batter bowl dragged onto the bowl, with the member's default
// flight, sound and crack: it flies to the crack clip and leaves the view,
// the crack clip leaves at its last frame and `layer` shows.
inline EggCrackMember batterEggRow(std::shared_ptr<engine::DisplayObject> egg,
                                   std::shared_ptr<engine::MovieClip> crackClip,
                                   std::shared_ptr<engine::DisplayObject> layer, SlideHint hint) {
    EggCrackMember m;
    m.holder = std::move(egg);
    m.pressEffect = true;
    m.crack.clip = std::move(crackClip);
    m.layer = std::move(layer);
    m.hint = std::move(hint);
    return m;
}

}  // namespace game::presets
