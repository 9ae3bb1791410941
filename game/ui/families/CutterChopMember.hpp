#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game {

// The member row of the CutterChop family: the ingredients to chop, one after
// the other, and the values in which chopping steps differ. Points are in the
// step view's coordinates (hint points: design-space pixels).
struct CutterChopMember {
    struct Ingredient {
        enum class Crumb {
            None,       // the knife slash only
            Splash,     // a splash clip (splashSymbol) that grows and fades
            Particles,  // a short burst of crumb particles of crumbItem
        };
        std::shared_ptr<engine::MovieClip> clip;
        // The cutter's sound; empty: the cutter's own "fx_cut".
        std::string fxId;
        Crumb crumb = Crumb::None;
        std::string splashSymbol = "TPL_CUT_FAN_QIE";
        std::optional<ParticleSystem::ItemClass> crumbItem;
        // The editor place (x, y) the ingredient is shown at.
        engine::Point home;

    };
    std::vector<Ingredient> ingredients;

    // The first ingredient, at start(): from x + dx and fromAlpha back to its
    // place and alpha 1.
    struct Entry {
        double dx = 800;
        double fromAlpha = 0;
        double delaySec = 0;
        double sec = 0.5;
        std::optional<engine::tween::Ease> ease;  // none: the tweens' default
    } firstEntry;

    // Requested when the first ingredient is ready; removed at every press.
    SlideHint hint;
    // Requested again this long after each later ingredient is ready; none:
    // the hint is shown for the first ingredient only.
    std::optional<int> laterHintDelayMs;

    // Whether moves and releases of other touch points than the press's are
    // ignored (mouse input is never filtered).
    bool touchFilter = true;
    // Cut events after which an ingredient is finished (tested at releases).
    int cutsPerIngredient = 5;
    // Between two ingredients: a wait, then the container slides out by
    // slideDx and the next ingredient slides in from there.
    struct Between {
        double waitSec = 2;
        double slideDx = 800;
        double slideSec = 0.5;
    } between;
    // Where the step shows its stars after each ingredient.
    engine::Point starsAt{900, 500};
    // Analytics labels at start() and after the last ingredient.
    struct Labels {
        std::string start;
        std::string end;
    } labels;
    // The knife's slash and the star trail's symbols, and whether the trail
    // stops after the last ingredient.
    struct Look {
        std::string knifeSymbol = "TPL_KNIFE_CUT";
        std::string trailSymbol = "TPL_STAR_ITEM";
        bool stopTrailAtEnd = false;
    } look;
};

}  // namespace game
