#pragma once
// What the spaghetti's step tests look at besides the step: the hint fingers.
#include "game/controller/HintController.hpp"

namespace yimian_test {

// Whether the finger of that kind is on screen.
inline bool fingerShows(game::HintController::HintKind kind) {
    auto f = game::HintController::getInstance()->finger(kind);
    return f && f->visible();
}

}  // namespace yimian_test
