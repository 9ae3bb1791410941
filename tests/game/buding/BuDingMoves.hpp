#pragma once
// What the pudding's tests read off its steps: the star bursts a step shows
// and the step's completion events.
#include <memory>
#include <vector>

#include "engine/events/Event.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace buding_test {

// Where the star bursts on top of `view` stand.
inline std::vector<engine::Point> stars(const engine::DisplayObjectContainer& view) {
    std::vector<engine::Point> out;
    for (int i = 0; i < view.numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<game::TPL_STAR_EFFECT1>(view.getChildAt(i)))
            out.push_back({c->x(), c->y()});
    return out;
}

// Counts the step's completion events from now on.
inline std::shared_ptr<int> completions(game::SubTaskBase& step) {
    auto n = std::make_shared<int>(0);
    step.addEventListener(engine::Event::COMPLETE, [n](engine::Event&) { ++*n; });
    return n;
}

}  // namespace buding_test
