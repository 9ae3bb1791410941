#pragma once
#include "engine/library/Library.hpp"

namespace game {

// Binds the library-drawn particle item classes (MianFenItem, WaterItem,
// XingRenFenItem, ShengCaiXie) to their symbols, so that clips placing them on
// a timeline make the game classes too. ParticleSystem binds them on demand
// when it builds a pool of one of them.
void bindParticleViews(engine::Library& library);

}  // namespace game
