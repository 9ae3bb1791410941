#pragma once
#include "engine/display/Shape.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// Particle item: sugar and salt, white; a filled circle centred on its origin. Its reset does nothing.
class SugarItem : public engine::Shape, public ParticleItem {
public:
    SugarItem() {
        graphics().beginFill(0xFFFFFF, 1);
        graphics().drawCircle(0, 0, 12);
        graphics().endFill();
    }
    void reset() override {}
};

}  // namespace game
