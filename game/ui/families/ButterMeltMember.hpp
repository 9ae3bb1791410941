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

    // The butter of the pan-fried dishes (the steak's and the cod's): `lump`
    // melts into `pool` within 250 px of it, 0.01 a move, melted at 0.8, to
    // "fx_hot_butter"; the circle hint of `hintOwner` (r 100 about
    // (922, 508), 500 ms, again after each release).
    static ButterMeltMember inPan(std::shared_ptr<engine::DisplayObject> lump, std::shared_ptr<engine::DisplayObject> pool,
                                  HintOwner hintOwner) {
        ButterMeltMember m;
        m.lump = std::move(lump);
        m.pool = std::move(pool);
        m.radius = 250;
        m.lumpToTouch = true;
        m.meltPerMove = 0.01;
        m.meltedAt = 0.8;
        m.loopSound = "fx_hot_butter";
        m.hint = CircleHint{{922, 508}, 100, 500, std::move(hintOwner), true};
        return m;
    }
};

}  // namespace game
