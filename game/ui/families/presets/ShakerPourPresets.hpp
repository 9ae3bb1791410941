#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/PourZone.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/families/ZonePourMember.hpp"

namespace game::presets {

// The seasoning shaker of the pan-fried dishes (the steak's and the cod's
// salt and pepper), a ZonePour member row: the shaker itself follows the
// finger, tilts to the marker's rotation over the zone and back outside it,
// sprinkles from just below its cap while inside; its particles
// (shakerParticles()) are made when it is enabled; a fixed pouring time ends
// it; a release sends it home; at the end it leaves to the right, fading out.
// The slide hint of `hintOwner` runs from the shakers' side to the food:
// after enabling where `hintAtEnable`, and again after every release. The
// caller adds the item class and the loop sound, and says whether the shaker
// is taken out of the view at the end.
ZonePourMember shakerPourRow(std::shared_ptr<engine::DisplayObject> shaker, SubTaskBase::Place home,
                             std::shared_ptr<engine::DisplayObject> tiltMarker, PourZone zone, HintOwner hintOwner,
                             bool hintAtEnable);

// The shaker's grains on the food: `grains` shows at alpha 0 on the first
// touch and fades in with the pour time (fully there when the pour ends), so
// the seasoning lands as it falls and stays. No layer: nothing grows.
void shakerGrainsLayer(ZonePourMember& m, std::shared_ptr<engine::DisplayObject> grains);

// The shakers' particles: a wide downward fan of small grains that fall
// under a light gravity and fade out.
ParticleSystem::Config shakerParticles();

}  // namespace game::presets
