#pragma once
#include "engine/library/Library.hpp"
#include "game/support/StarBurst.hpp"

namespace game {

// The large star burst of a finished action: it plays to LAST_FRAME, then
// removes itself.
// Steps show it through SubTaskBase::showStarsAt.
class TPL_STAR_EFFECT1 : public StarBurst {
public:
    static constexpr const char* SYMBOL = "TPL_STAR_EFFECT1";
    static constexpr int LAST_FRAME = 48;

    TPL_STAR_EFFECT1() : StarBurst(LAST_FRAME) {}

    // Binds the class to its library symbol.
    static void bind(engine::Library& library) { library.bindClass<TPL_STAR_EFFECT1>(SYMBOL); }
};

}  // namespace game
