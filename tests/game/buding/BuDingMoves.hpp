#pragma once
// What the pudding's tests read off its steps: the places of its clips (and
// the points on them a finger takes, read through the courses' homeOf), the
// star bursts (starsOn) and the step's completion events.
#include <memory>
#include <string>

#include "tests/support/CourseMoves.hpp"
#include "engine/events/Event.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/buding/BuDingStep1.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/ui/buding/BuDingStep6.hpp"

namespace buding_test {

using course_moves::homeOf;
using course_moves::starsOn;

// The caramel's knob, a point on the water jug's body (80 px right of its
// origin at home), the sugar bag at home, and the pot.
inline engine::Point knobAt(const game::BuDingStep1& s) { return s.switcher->localToGlobal({0, 0}); }
inline engine::Point jugGrab(const game::BuDingStep1& s) {
    const engine::Point p = homeOf(s, "t_water");
    return {p.x + 80, p.y};
}
inline engine::Point potAt(const game::BuDingStep1& s) { return s.view->getChildByName("pot")->localToGlobal({0, 0}); }

// Egg n (1 to 3) of the holder as it stands on the step: the holder at
// home, the egg at its place in it.
inline engine::Point eggAt(const game::BuDingStep3& s, int n) {
    const engine::Point holder = homeOf(s, "t_eggs");
    const auto egg = s.t_eggs->getChildByName("egg" + std::to_string(n));
    return {holder.x + egg->x(), holder.y + egg->y()};
}
// A point on the bottle waiting to pour (the milk, the cream and the vanilla
// wait at one place), 80 px right of its origin; the sugar bag at its origin.
inline engine::Point bottleGrab(const game::BuDingStep3& s) {
    const engine::Point p = homeOf(s, "t_milk");
    return {p.x + 80, p.y};
}
inline engine::Point sugarGrab(const game::BuDingStep3& s) { return homeOf(s, "t_sugar"); }

// Item n of the topping list on the stage while the list is at rest at 0:
// 100 px left of the item's origin, on its row.
inline engine::Point itemAt(const game::BuDingStep6& s, int n) {
    const engine::Point list = homeOf(s, "objs");
    const auto items = s.objs->getChild<engine::DisplayObjectContainer>("list");
    const auto item = items->getChildByName("obj" + std::to_string(n));
    return {list.x + item->x() - 100, list.y + item->y()};
}


// Counts the step's completion events from now on.
inline std::shared_ptr<int> completions(game::SubTaskBase& step) {
    auto n = std::make_shared<int>(0);
    step.addEventListener(engine::Event::COMPLETE, [n](engine::Event&) { ++*n; });
    return n;
}

}  // namespace buding_test
