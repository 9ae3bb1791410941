#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/families/ButterMeltMember.hpp"

namespace game::presets {

// The centre of the frying pan in the pan-fried dishes' views, where their
// butter melts.
inline constexpr engine::Point PAN_CENTRE{922, 508};

// The butter of the pan-fried dishes (the steak's and the cod's): `lump`
// melts into `pool` while it stays within reach of the pool, to
// "fx_hot_butter", under the circle hint of `hintOwner` about the pan's
// centre, shown again after each release; it melts at the member's own
// pace (meltPerMove, meltedAt).
inline ButterMeltMember butterInPan(std::shared_ptr<engine::DisplayObject> lump,
                                    std::shared_ptr<engine::DisplayObject> pool, HintOwner hintOwner) {
    ButterMeltMember m;
    m.lump = std::move(lump);
    m.pool = std::move(pool);
    m.radius = 250;
    m.lumpToTouch = true;
    m.loopSound = "fx_hot_butter";
    m.hint = ButterMeltMember::CircleHint{PAN_CENTRE, 100, 500, std::move(hintOwner), true};
    return m;
}

}  // namespace game::presets
