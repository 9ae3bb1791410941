/*
 * Shifts the global source's draw down by 0.5, centring it on zero.
 */
#include "game/ExMath.hpp"

#include "engine/system/Random.hpp"

namespace game {

double ExMath::getRandom() { return engine::system::Random::global().next() - 0.5; }

}  // namespace game
