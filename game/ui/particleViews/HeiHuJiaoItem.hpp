#pragma once
#include "engine/display/Shape.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// Particle item: black pepper; a filled circle centred on its origin. Its reset does nothing.
class HeiHuJiaoItem : public engine::Shape, public ParticleItem {
public:
    HeiHuJiaoItem() {
        graphics().beginFill(0x3A1D18, 1);
        graphics().drawCircle(0, 0, 12);
        graphics().endFill();
    }
    void reset() override {}
};

}  // namespace game
