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
    // pack leaves the view, this shows, its child `butter` slides to
    // `butterTo` (in its coordinates) at `butterScale`, and then it leaves
    // the view too.
    std::shared_ptr<engine::DisplayObject> tipping;
    std::shared_ptr<engine::DisplayObject> tippingButter;
    engine::Point butterTo{-341, 156};
    double butterScale = 1.17;
    double butterSec = 0.5;
    ButterMeltMember melt;
    // The food falls from `foodDropDy` above its home y after `foodDelaySec`.
    std::shared_ptr<engine::DisplayObject> food;
    double foodHomeY = 0;
    double foodDropDy = 1440;
    double foodDelaySec = 2;
    double foodSec = 0.5;
    // The spatula slides in from `spatulaEntryDx` right of its home (back-out
    // with `spatulaOvershoot`), takes no touches, and the frying starts with
    // the pointer at its home, or at the last melting move with
    // `fryFromLastMelt`.
    SubTaskBase::Place spatulaHome;
    double spatulaEntryDx = 500;
    double spatulaOvershoot = 1.5;
    bool fryFromLastMelt = false;
    SpatulaFryMember fry;
};

}  // namespace game
