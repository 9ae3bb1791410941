#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/tween/Ease.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// The member row of the StirCount family: the stirring tool and its working
// end, the content it stirs, and one or two phases of layers that the
// counted moves fade in. Points are in the step view's coordinates.
struct StirCountMember {
    struct Phase {
        // Grows from alpha 0 by `step` per counted move.
        std::shared_ptr<engine::DisplayObject> resultLayer;
        // Set to 1 - result alpha / to the result alpha after each counted move.
        std::vector<std::shared_ptr<engine::DisplayObject>> fadingLayers;
        std::vector<std::shared_ptr<engine::DisplayObject>> followerLayers;
        double step = 0.02;
        // The phase ends at result alpha >= threshold (or > with `strict`).
        double threshold = 0.9;
        bool strict = false;
        // At the end of the phase: the result layer takes this alpha (none:
        // it keeps the one it reached) and these layers hide.
        std::optional<double> endAlpha;
        std::vector<std::shared_ptr<engine::DisplayObject>> hideAtEnd;
    };
    struct CircleHint {
        engine::Point center;
        double radius = 150;
        int delayMs = 1000;
        HintOwner owner;
    };

    std::shared_ptr<engine::DisplayObject> tool;
    // The tool's working end; null: the tool itself.
    std::shared_ptr<engine::DisplayObject> hitMc;
    // Tested against the working end; turned about its origin when `turns`.
    std::shared_ptr<engine::DisplayObject> content;
    bool turns = false;
    std::vector<Phase> phases;

    // Entry: the tool from home.x + dx back to home.x, fading in from
    // fromAlpha to 1 on the way (none: it comes in at the alpha it has).
    struct Entry {
        SubTaskBase::Place home;
        double dx = 500;
        double sec = 0.5;
        engine::tween::Ease ease = engine::tween::Ease::backOut(1.5);
        std::optional<double> fromAlpha;
    } entry;

    std::optional<CircleHint> hint;
};

}  // namespace game
