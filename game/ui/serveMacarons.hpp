#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/TweenManager.hpp"

namespace game {

// Fills a served plate's three macarons ("mkl1".."mkl3" of `mkl`, each with
// "baseView" and "coverView" on the colour, "jiangliao" on its filling and
// "decos" on its decoration, all from GameData) and starts their vanishing:
// after 1 s the first fades to alpha 0 in 0.01 s, 1 s later the second, 1 s
// later the third. A missing part is traced; the returned sequence is inert
// when a macaron is missing. The sequence keeps the macarons alive until it ends.
engine::tween::Sequence serveMacarons(const std::shared_ptr<engine::MovieClip>& mkl);

}  // namespace game
