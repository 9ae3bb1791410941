#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/particleViews/FlakeItem.hpp"

namespace game {

// Particle item: a water drop, drawn in the clip library (symbol "WaterItem").
class WaterItem : public FlakeItem {
public:
    static constexpr const char* SYMBOL = "WaterItem";
    static void bind(engine::Library& library) { library.bindClass<WaterItem>(SYMBOL); }
};

}  // namespace game
