/*
 * Passes one library to the bind() of four clip-drawn particle classes, each of which registers
 * itself under its own SYMBOL.
 */
#include "game/ui/particleViews/bindParticleViews.hpp"

#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/ui/particleViews/ShengCaiXie.hpp"
#include "game/ui/particleViews/WaterItem.hpp"
#include "game/ui/particleViews/XingRenFenItem.hpp"

namespace game {

void bindParticleViews(engine::Library& library) {
    MianFenItem::bind(library);
    WaterItem::bind(library);
    XingRenFenItem::bind(library);
    ShengCaiXie::bind(library);
}

}  // namespace game
