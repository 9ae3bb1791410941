#pragma once
#include "game/controller/HintOwner.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game::presets {

// The batter bowls' slide hint (the cake's, the macarons', the pizza's): from
// the tools' corner to the bowl, a while after a tool is ready.
inline SlideHint batterHint(HintOwner owner) {
    SlideHint hint;
    hint.enabled = true;
    hint.from = engine::Point{1656, 780};
    hint.to = {1288, 292};
    hint.delayMs = 2000;
    hint.owner = std::move(owner);
    return hint;
}

}  // namespace game::presets
