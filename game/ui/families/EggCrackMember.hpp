#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/families/SlideHint.hpp"

namespace game {

// One member of the EggCrack family: the egg (dragged itself, or an egg of a
// holder that takes the press), the crack clip it flies to, the sound, and
// the layer of the bowl that shows when the crack is over.
struct EggCrackMember {
    // The view the press lands on (the egg itself, or the egg holder).
    std::shared_ptr<engine::DisplayObject> holder;
    // The egg that moves; null: the holder itself.
    std::shared_ptr<engine::DisplayObject> egg;
    bool pressEffect = false;  // BtnEffect on the holder until the release

    // The egg's flight at the release.
    struct Flight {
        // Where the egg flies, in its parent's coordinates; none: to the
        // crack clip's position.
        std::optional<engine::Point> to;
        double sec = 0.3;
        engine::tween::Ease ease{};
        std::optional<double> scale;
        // The drag controller ends at the release (else when the egg has
        // landed; presses during the flight are then refused).
        bool dragEndsAtRelease = false;
        // At the landing the egg leaves the view (else it only hides).
        bool removeEggAtLanding = true;
    };

    // The crack at the landing: the clip that plays and its sound; at the
    // clip's last frame it leaves the view (else it hides).
    struct Crack {
        std::shared_ptr<engine::MovieClip> clip;
        std::string sound = "FX_EGG";
        bool soundImmediate = false;  // ordinary: it waits in the queue
        bool removeAtEnd = true;
    };

    Flight flight;
    Crack crack;
    // At the crack's end the layer shows (visible, or alpha 1).
    std::shared_ptr<engine::DisplayObject> layer;
    bool layerByAlpha = false;

    SlideHint hint;
};

}  // namespace game
