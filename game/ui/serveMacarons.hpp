#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/TweenManager.hpp"

namespace game {

// Fills a served plate's three macarons ("mkl1".."mkl3" of `mkl`, each with
// "baseView" and "coverView" on the colour, "jiangliao" on its filling and
// "decos" on its decoration, all from GameData) and starts their vanishing:
// one after the other, a pause before each. A missing part is traced; the
// returned sequence is inert when a macaron is missing. The sequence keeps
// the macarons alive until it ends.
//
// The hall's plate: a filling or decoration list shorter than three shows
// the first frame on the macarons it misses.
engine::tween::Sequence serveMacarons(const std::shared_ptr<engine::MovieClip>& mkl);
// The eating scene's plate: such macarons keep the frames they show.
engine::tween::Sequence serveMacaronsAsListed(const std::shared_ptr<engine::MovieClip>& mkl);

}  // namespace game
