#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/particleViews/FlakeItem.hpp"

namespace game {

// Particle item: a flour flake, drawn in the clip library (symbol "MianFenItem").
class MianFenItem : public FlakeItem {
public:
    static constexpr const char* SYMBOL = "MianFenItem";
    static void bind(engine::Library& library) { library.bindClass<MianFenItem>(SYMBOL); }
};

}  // namespace game
