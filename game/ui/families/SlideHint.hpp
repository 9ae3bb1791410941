#pragma once
#include <optional>

#include "engine/display/DisplayObject.hpp"
#include "game/controller/HintController.hpp"

namespace game {

// The slide hint of a family member: from a point (or from the tool's
// position when none is given) to a point, after a delay in ms, under an
// owner. Points are design-space pixels, which the step views share.
struct SlideHint {
    bool enabled = false;
    std::optional<engine::Point> from;
    engine::Point to;
    int delayMs = 0;
    HintOwner owner;
    // Requested when the tool is enabled (else only after releases).
    bool atEnable = true;
    // Requested again this long after each release before the end; -1: never.
    int againAfterReleaseMs = -1;

    void request(const engine::DisplayObject* tool, int delay) const {
        if (!enabled) return;
        engine::Point start = from.value_or(tool ? engine::Point{tool->x(), tool->y()} : engine::Point{});
        HintController::getInstance()->showSlide(start, to, delay, owner);
    }
    void request(const engine::DisplayObject* tool) const { request(tool, delayMs); }
    void remove() const {
        if (enabled) HintController::getInstance()->removeSlide(owner);
    }
};

}  // namespace game
