#pragma once
#include "engine/library/Library.hpp"
#include "game/support/StarBurst.hpp"

namespace game {

// The small star burst of a music note hit: it plays to LAST_FRAME, then
// removes itself.
class TPL_STAR_EFFECT2 : public StarBurst {
public:
    static constexpr const char* SYMBOL = "TPL_STAR_EFFECT2";
    static constexpr int LAST_FRAME = 16;

    TPL_STAR_EFFECT2() : StarBurst(LAST_FRAME) {}

    // Binds the class to its library symbol.
    static void bind(engine::Library& library) { library.bindClass<TPL_STAR_EFFECT2>(SYMBOL); }
};

}  // namespace game
