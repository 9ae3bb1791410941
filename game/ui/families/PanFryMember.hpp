#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ButterMeltMember.hpp"
#include "game/ui/families/ReleaseDropMember.hpp"
#include "game/ui/families/SpatulaFryMember.hpp"
#include "game/ui/families/StoveSwitchMember.hpp"

namespace game {

// One member of PanFry, the frying of a food in butter (the steak's and the
// cod's): the rows of its four actions and the moves that link them.
struct PanFryMember {
    StoveSwitchMember stove;
    // The butter pack: it slides in from `packEntryDx` right of `pack.home`
    // once the stove is on, then any release drops it to its target.
    ReleaseDropMember pack;
    double packEntryDx = 1920;
    // The pack's tipping clip (the pack's target marker): at the landing the
    // pack leaves the view, `clip` shows, its child `butter` slides to
    // `butterTo` (in its coordinates) at `butterScale`, and then it leaves
    // the view too.
    struct Tipping {
        std::shared_ptr<engine::DisplayObject> clip;
        std::shared_ptr<engine::DisplayObject> butter;
        engine::Point butterTo{-341, 156};
        double butterScale = 1.17;
        double butterSec = 0.5;
    } tipping;
    ButterMeltMember melt;
    // Once the butter has melted the food falls from `dropDy` above its home
    // y after `delaySec`.
    struct Food {
        std::shared_ptr<engine::DisplayObject> clip;
        double homeY = 0;
        double dropDy = 1440;
        double delaySec = 2;
        double sec = 0.5;
    } food;
    // The spatula slides in from `entryDx` right of its home (back-out with
    // `overshoot`), takes no touches, and the frying starts with the pointer
    // at its home, or at the last melting move with `fryFromLastMelt`.
    struct Spatula {
        SubTaskBase::Place home;
        double entryDx = 500;
        double overshoot = 1.5;
        bool fryFromLastMelt = false;
    } spatula;
    SpatulaFryMember fry;
};

}  // namespace game
