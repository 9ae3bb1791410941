/*
 * Puts a new look on the flake at every reset, with the fresh blur replacing the previous filter
 * list.
 */
#include "game/ui/particleViews/FlakeItem.hpp"

#include "engine/system/Random.hpp"
#include "game/ui/particleViews/showRandomFrame.hpp"

namespace game {

void FlakeItem::reset() {
    showRandomFrame(*this);
    const double v = 4 + engine::system::Random::global().next() * 4;
    filters = {engine::BlurFilter{v, v, 3}};
}

}  // namespace game
