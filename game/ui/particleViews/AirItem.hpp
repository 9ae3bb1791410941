#pragma once
#include "engine/display/Shape.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// Particle item: steam, a translucent white filled circle centred on its
// origin, softened by a blur. Its reset does nothing.
class AirItem : public engine::Shape, public ParticleItem {
public:
    AirItem() {
        graphics().beginFill(0xFFFFFF, 0.7);
        graphics().drawCircle(0, 0, 10);
        graphics().endFill();
        filters = {engine::BlurFilter{8, 8, 1}};
    }
    void reset() override {}
};

}  // namespace game
