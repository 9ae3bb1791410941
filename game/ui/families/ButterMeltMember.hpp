#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "game/controller/HintOwner.hpp"

namespace game {

// One member of the ButterMelt family: the lump and the pool, the circle the
// lump must stay in, how much each accepted move melts, when the butter has
// melted, the loop of the melting and the circle hint.
struct ButterMeltMember {
    struct CircleHint {
        engine::Point center;
        double radius = 100;
        int delayMs = 500;
        HintOwner owner;
        bool againAfterRelease = true;
    };

    std::shared_ptr<engine::DisplayObject> lump;
    std::shared_ptr<engine::DisplayObject> pool;
    // The restriction's centre in the lump's parent's coordinates; none: the
    // pool's position when the melting begins.
    std::optional<engine::Point> center;
    double radius = 250;
    // A touch puts the lump under the finger (else it keeps its grab offset).
    bool lumpToTouch = true;
    double meltPerMove = 0.01;
    double meltedAt = 0.8;
    // Endless, immediate, requested at every touch, stopped when melted.
    std::string loopSound = "fx_hot_butter";
    std::optional<CircleHint> hint;
};

}  // namespace game
