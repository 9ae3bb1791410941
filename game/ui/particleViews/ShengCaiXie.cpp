/*
 * Takes two successive draws from the global random source, first the frame, then the angle.
 */
#include "game/ui/particleViews/ShengCaiXie.hpp"

#include "engine/system/Random.hpp"
#include "game/ui/particleViews/showRandomFrame.hpp"

namespace game {

void ShengCaiXie::reset() {
    showRandomFrame(*this);
    setRotation(engine::system::Random::global().next() * 360);
}

}  // namespace game
