#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "game/controller/HintOwner.hpp"

namespace game {

// One member of the StoveSwitch family: the knob, its on frame, the sound of
// the press, the click hint that invites it and the label sent when the knob
// starts waiting.
struct StoveSwitchMember {
    struct ClickHint {
        engine::Point at;
        int delayMs = 1000;
        HintOwner owner;
    };

    std::shared_ptr<engine::MovieClip> knob;
    int onFrame = 6;
    // Played once, immediately, at the press; empty: silent.
    std::string sound = "fx_open_fire";
    std::optional<ClickHint> hint;
    // Sent (logEvent) when the knob starts waiting; empty: none.
    std::string analytics;
    // Whether the knob plays its own attract animation while it waits.
    bool attract = true;
};

}  // namespace game
