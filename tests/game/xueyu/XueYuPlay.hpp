#pragma once
// How a child plays the cod in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/families/presets/ButterMeltPresets.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "tests/support/Cook.hpp"

namespace xueyu_test {

// The pours of the cod, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "salt",      "xueYu"},
    {1, "heiHuJiao", "xueYu"},
    {3, "sauce",     "#0"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::XueYuTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->saltPour, {960, 390}, "1-salt") && c.pour(*s1->pepperPour, {960, 390}));
    auto s2 = c.step<game::XueYuTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(Finger::centre(*s2->switcher), [&] { return s2->stove->state() == game::StoveSwitch::State::On; }));
    NEED(c.f.until([&] { return s2->butterPack->state() == game::ReleaseDrop::State::Enabled; }, 20));
    c.f.drag({1600, 560}, {700, 300});
    NEED(c.f.until([&] { return s2->melt->isMelting(); }, 20));
    c.f.rub(game::presets::PAN_CENTRE, 60, [&] { return !s2->melt->isMelting(); });
    NEED(c.f.until([&] { return s2->fry->isFrying(); }, 20));
    c.f.press({1500, 900});
    int moves = 0;
    c.f.until([&] {
        if (s2->fry->isFrying()) c.f.moveTo(Finger::design(*s2->food), 0);
        if (++moves == 40) c.snap("2-fry");
        return s2->fry->isDone();
    }, 30);
    c.f.release({1500, 900});
    auto s3 = c.step<game::XueYuTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 2, "3-sauce") && c.tapDone(*s3->btnDone));
    c.plate = {{"xueYu/jiang", 2}};
    return true;
}

}  // namespace xueyu_test
