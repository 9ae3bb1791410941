#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/families/OvenBakeMember.hpp"

namespace game::presets {

// The oven of the baked dishes (the cake, the macarons, the pizza, the
// pudding): their tray and oven clips with the member's shared timings (the
// defaults of OvenBakeMember). The tray's entry depth, the door sound, the
// oven spot, the hint, the layers, the way out and the end stay the dish's
// own.
inline OvenBakeMember oven(std::shared_ptr<engine::DisplayObject> tray, std::shared_ptr<engine::DisplayObject> doorOpen,
                           std::shared_ptr<engine::DisplayObject> doorClose,
                           std::shared_ptr<engine::DisplayObject> lightAni, std::shared_ptr<engine::MovieClip> switcher,
                           std::shared_ptr<engine::TextField> timeTxt) {
    OvenBakeMember m;
    m.tray = std::move(tray);
    m.oven.doorOpen = std::move(doorOpen);
    m.oven.doorClose = std::move(doorClose);
    m.oven.lightAni = std::move(lightAni);
    m.oven.switcher = std::move(switcher);
    m.oven.timeTxt = std::move(timeTxt);
    return m;
}

}  // namespace game::presets
