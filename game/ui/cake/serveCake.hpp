#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/TweenManager.hpp"

namespace game {

// The decorated cake on a plate: the snapshot GameData::cake, which the cake's
// last step leaves. Both trace and show nothing when there is no snapshot;
// what they return is inert (the cake does not change on the plate).

// The hall's plate: `holder` keeps only the snapshot, at half scale,
// centred on x and at the snapshot's own y in the cake canvas.
engine::tween::Sequence cakeOnHallPlate(const std::shared_ptr<engine::MovieClip>& holder);

// The eating scene's plate: the snapshot is added to `layer` where it lay in
// the cake canvas, masked by the layer's "maskView".
engine::tween::Sequence cakeOnEatingPlate(const std::shared_ptr<engine::MovieClip>& layer);

}  // namespace game
