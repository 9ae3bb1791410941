#pragma once
#include <utility>

#include "game/controller/HintOwner.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game::presets {

// A slide hint of `owner`, on from the start: the finger from `from` to `to`,
// `delayMs` after its tool is ready. The batter bowls' and the chopping
// boards' hints are this with their own places and delays.
inline SlideHint slideHint(engine::Point from, engine::Point to, int delayMs, HintOwner owner) {
    SlideHint hint;
    hint.enabled = true;
    hint.from = from;
    hint.to = to;
    hint.delayMs = delayMs;
    hint.owner = std::move(owner);
    return hint;
}

// The batter bowls' slide hint (the cake's, the macarons', the pizza's): from
// the tools' corner to the bowl, a while after a tool is ready.
inline SlideHint batterHint(HintOwner owner) { return slideHint({1656, 780}, {1288, 292}, 2000, std::move(owner)); }

}  // namespace game::presets
