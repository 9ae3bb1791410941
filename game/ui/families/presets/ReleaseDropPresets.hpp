#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/tween/Ease.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDropMember.hpp"

namespace game::presets {

// A vessel let go anywhere flies straight (linear, in the member's default
// flight time) to `target`; the slide hint of `hintOwner` goes at its grab
// (the pudding's bowl and its topping).
inline ReleaseDropMember straightDrop(std::shared_ptr<engine::DisplayObject> clip, SubTaskBase::Place home,
                                      engine::Point target, HintOwner hintOwner) {
    ReleaseDropMember m;
    m.clip = std::move(clip);
    m.home = home;
    m.flight.target = target;
    m.flight.ease = engine::tween::Ease::linear();
    m.hint.enabled = true;
    m.hint.atEnable = false;
    m.hint.owner = std::move(hintOwner);
    return m;
}

}  // namespace game::presets
