#pragma once
#include "engine/display/Shape.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// Particle item: steam, white at opacity 0.7, blurred 8 by 8 (quality 1); a filled circle centred on its origin. Its reset does nothing.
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
