#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/particleViews/FlakeItem.hpp"

namespace game {

// Particle item: an almond-flour flake, drawn in the clip library (symbol "XingRenFenItem").
class XingRenFenItem : public FlakeItem {
public:
    static constexpr const char* SYMBOL = "XingRenFenItem";
    static void bind(engine::Library& library) { library.bindClass<XingRenFenItem>(SYMBOL); }
};

}  // namespace game
