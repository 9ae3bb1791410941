#pragma once
#include "engine/display/MovieClip.hpp"
#include "engine/library/Library.hpp"
#include "game/effect/ParticleItem.hpp"

namespace game {

// Particle item: lettuce shreds, drawn in the clip library (symbol
// "ShengCaiXie") with one shred per frame. Each reset shows one of its frames,
// each equally likely, turned by a rotation uniform in [0, 360) degrees.
class ShengCaiXie : public engine::MovieClip, public ParticleItem {
public:
    static constexpr const char* SYMBOL = "ShengCaiXie";
    static void bind(engine::Library& library) { library.bindClass<ShengCaiXie>(SYMBOL); }

    void reset() override;
};

}  // namespace game
