#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/CutterChopMember.hpp"
#include "game/ui/families/SlideHint.hpp"
#include "game/ui/families/presets/SlideHintPresets.hpp"

namespace game::presets {

// The tomato of the salad, the spaghetti and the wrap: its own cut sound
// and a juice splash.
inline CutterChopMember::Ingredient tomato(std::shared_ptr<engine::MovieClip> clip, engine::Point home) {
    CutterChopMember::Ingredient i;
    i.clip = std::move(clip);
    i.fxId = "fx_cut_xi_hong_shi";
    i.crumb = CutterChopMember::Ingredient::Crumb::Splash;
    i.splashSymbol = "TPL_CUT_FAN_QIE";
    i.home = home;
    return i;
}
// An ingredient cut to the cutter's sound that sprays crumbs of `item`.
inline CutterChopMember::Ingredient crumbs(std::shared_ptr<engine::MovieClip> clip, ParticleSystem::ItemClass item,
                                            engine::Point home) {
    CutterChopMember::Ingredient i;
    i.clip = std::move(clip);
    i.crumb = CutterChopMember::Ingredient::Crumb::Particles;
    i.crumbItem = std::move(item);
    i.home = home;
    return i;
}

// The chopping boards' hint: a slide across the board, shortly after the
// first ingredient is ready.
inline SlideHint boardHint(HintOwner owner) { return slideHint({580, 480}, {1302, 480}, 1000, std::move(owner)); }

}  // namespace game::presets
