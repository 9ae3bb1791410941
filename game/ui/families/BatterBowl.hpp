#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/EggCrackMember.hpp"
#include "game/ui/families/SlideHint.hpp"
#include "game/ui/families/ZonePourMember.hpp"

namespace game {

// The rows the batter bowls of the cake and the macarons share: a bag of
// powder tipped over the bowl, the sugar shaken in, the egg cracked into it.
// Each dish keeps its own clips, layers, item classes and hint.

// The place saved under `name`, or the origin when none was saved.
inline SubTaskBase::Place savedPlace(const std::map<std::string, SubTaskBase::Place, std::less<>>& places,
                                     std::string_view name) {
    const auto it = places.find(name);
    return it != places.end() ? it->second : SubTaskBase::Place{};
}

// The batter bowls' slide hint (the cake's, the macarons', the pizza's): from
// (1656, 780) to (1288, 292), 2000 ms after a tool is ready.
inline SlideHint batterHint(HintOwner owner) {
    SlideHint hint;
    hint.enabled = true;
    hint.from = engine::Point{1656, 780};
    hint.to = {1288, 292};
    hint.delayMs = 2000;
    hint.owner = std::move(owner);
    return hint;
}

// The powders' particles: 100 grains blown at `emitAngle` (variance 20) at
// speed 200 without gravity for a second, at scale 0.8 (+-0.4, ending 0.8
// +-0.2), caught at y 830; `opaque` keeps them at alpha 1 while they fall.
ParticleSystem::Config batterParticles(double emitAngle, bool opaque);

// The bag of powder (the cake's flour, the macarons' almond meal): its
// pouring clip shows at the touch point while the bag hides; it pours
// within 749..1480 above y 830, the particles made at the press, for 3000 ms,
// tilting and untilting in 0.2 s; a release tweens the clip back to the bag
// in 0.5 s and hides it; at the end the clip leaves 800 px to the right,
// fading out in 0.2 s, and both clips leave the view. The caller adds the
// emitter offset, the tilt and rest rotations (and the release's), the item
// class, the particles and the growth.
ZonePourMember batterPowderRow(std::shared_ptr<engine::DisplayObject> bag, std::shared_ptr<engine::DisplayObject> pouring,
                               SubTaskBase::Place home, SlideHint hint);

// The sugar shaken in: its pouring clip shows at the touch point, pours
// within 740..1470 above y 830 from (-140, 50) without tilting,
// opaque sugar grains (batterParticles(90, true)) made at the press, for
// 3000 ms while `layer` scales up; a release hides the clip at once; at the
// end the clip hides, the sugar leaves 800 px to the right fading out in
// 0.2 s and the clip leaves the view.
ZonePourMember batterSugarRow(std::shared_ptr<engine::DisplayObject> sugar, std::shared_ptr<engine::DisplayObject> pouring,
                              SubTaskBase::Place home, std::shared_ptr<engine::DisplayObject> layer, SlideHint hint);

// The egg dragged onto the bowl: it flies to the crack clip in 0.3 s and
// leaves the view, "FX_EGG" plays (queued), the crack clip leaves at its
// last frame and `layer` shows.
EggCrackMember batterEggRow(std::shared_ptr<engine::DisplayObject> egg, std::shared_ptr<engine::MovieClip> crackClip,
                            std::shared_ptr<engine::DisplayObject> layer, SlideHint hint);

}  // namespace game
