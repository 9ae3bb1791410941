#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/LayerRule.hpp"
#include "game/ui/families/PourZone.hpp"
#include "game/ui/families/SlideHint.hpp"
#include "game/ui/families/ZonePourMember.hpp"

namespace game::presets {

// The batter bowls' powder particles (the cake's flour, the macarons' almond
// meal, their sugar): grains blown at `emitAngle` without gravity and caught
// at the bowl's rim; `opaque` keeps them at full alpha while they fall.
ParticleSystem::Config batterParticles(double emitAngle, bool opaque);

// The bag of powder of a batter bowl (the cake's flour, the macarons' almond
// meal): its pouring clip shows at the touch point while the bag hides and
// tilts over the bowl; a release tweens the clip back to the bag and hides
// it; at the end the clip slides out to the right fading, and both clips
// leave the view. The dish adds the emitter offset, the tilt and rest
// rotations (and the release's), the item class, the particles and the
// growth.
ZonePourMember batterPowderRow(std::shared_ptr<engine::DisplayObject> bag,
                               std::shared_ptr<engine::DisplayObject> pouring,
                               SubTaskBase::Place home, SlideHint hint);

// The sugar of a batter bowl shaken in: its pouring clip shows at the touch
// point and pours opaque sugar grains without tilting while `layer` scales
// up; a release hides the clip at once; at the end the clip hides, the jar
// slides out to the right fading and the clip leaves the view.
ZonePourMember batterSugarRow(std::shared_ptr<engine::DisplayObject> sugar,
                              std::shared_ptr<engine::DisplayObject> pouring,
                              SubTaskBase::Place home, std::shared_ptr<engine::DisplayObject> layer, SlideHint hint);

// A pour with the tool itself in the hand (the soup's and the spaghetti's
// jugs, bags and shakers): it grows to the grab scale when taken, tilts over
// the zone in `sec` and back upright in `sec`, tweens home upright in `sec`
// after a release, and at the end leaves by itself fading out. The row adds
// its zone, its flow, its pour time and how far and how it leaves.
ZonePourMember toolInHandPour(std::shared_ptr<engine::DisplayObject> tool, SubTaskBase::Place home, double sec);

// The pudding's liquids (milk, cream, vanilla, the water): wide, slow-growing
// drops caught at `maxY`.
ParticleSystem::Config puddingLiquidParticles(double emitAngle, double lifespan, double maxY);

// The pudding's sugar: the shakers' grains (shakerParticles()) caught at
// `maxY`.
ParticleSystem::Config puddingSugarParticles(double maxY);

// The pudding's sugar bag `tool`: a press shows `proxy` under the finger
// (refused while it still shows), sugar flows from it without tilting while
// `growth` follows the pour; a release sends the proxy back above the bag's
// home and hides it there; at the end both hide at once. The particle system
// is made when the bag is enabled.
ZonePourMember puddingSugarBag(std::shared_ptr<engine::DisplayObject> tool,
                               std::shared_ptr<engine::DisplayObject> proxy,
                               SubTaskBase::Place home, PourZone zone, std::vector<LayerRule> growth, double maxY);

}  // namespace game::presets
