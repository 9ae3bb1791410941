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
// finger; over the zone it tilts to the marker's rotation in 0.3 s (back to 0
// in 0.3 s outside), the emitter sits at (-40, 120) from it on moves inside
// the zone; its particles (shakerParticles()) are made when it is enabled;
// 3000 ms of pouring end it; a release sends it home in 0.5 s (back-out 1.5,
// rotation 0); at the end it leaves 1920 px to the right, fading out and
// turning back to 0, in 0.5 s. The slide hint runs from (1794, 718) to
// (900, 414) under `hintOwner`: 1000 ms after enabling where `hintAtEnable`,
// and 2000 ms after every release. The caller adds the item class and the
// loop sound, and says whether the shaker is taken out of the view at the end.
ZonePourMember shakerPourRow(std::shared_ptr<engine::DisplayObject> shaker, SubTaskBase::Place home,
                             std::shared_ptr<engine::DisplayObject> tiltMarker, PourZone zone, HintOwner hintOwner,
                             bool hintAtEnable);

// The shaker's grains on the food: `grains` shows at alpha 0 on the first
// touch and fades in with the pour time (to 1 at the end of the 3000 ms),
// so the seasoning lands as it falls and stays. No layer: nothing grows.
void shakerGrainsLayer(ZonePourMember& m, std::shared_ptr<engine::DisplayObject> grains);

// The shakers' particles: a downward fan (90 degrees, variance 70) of 200
// grains at scale 0.3 (+-0.15) that fall under a light gravity for about a
// second and fade out over the next.
ParticleSystem::Config shakerParticles();

}  // namespace game::presets
