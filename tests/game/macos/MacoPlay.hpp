#pragma once
// How a child plays the wrap in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/macos/MacoTask1.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/macos/MacoTask3.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "tests/support/Cook.hpp"

namespace maco_test {

// The pours of the wrap, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "tools", "oil"},
    {4, "sauce", "#0"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using engine::Point;
    auto s1 = c.step<game::MacoTask1>(1);
    NEED(s1);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return s1->oilPour->isEnabled(); }));
    bool heated = false;
    c.watchFall(s1->oilPour->member().hold.tool->name(), [s1] { return s1->oilPour->particles(); }, [&] {
        c.f.hold(test_support::Finger::design(*s1->oilPour->member().hold.tool), {1200, 400});
        c.f.run(800);
        c.snap("1-oil");
        heated = c.f.until([&] { return s1->step == game::MacoTask1::STEP_HEAT; }, 12);
        c.f.release({1200, 400});
    });
    NEED(heated);
    NEED(c.f.until([&] { return s1->step == game::MacoTask1::STEP_BING1; }, 20));
    for (int tortilla = 0; tortilla < 2; ++tortilla) {
        NEED(c.f.until([&] { return s1->drop && s1->drop->state() == game::ReleaseDrop::State::Enabled; }, 20));
        c.f.drag({1650, 560}, {1000, 700});
        NEED(c.f.until([&] { return s1->fry && s1->fry->isFrying(); }, 20));
        test_support::Finger tongs{c.f.h, 2};
        tongs.press({200, 1000});
        tongs.moveTo({967, 456});
        if (tortilla == 0) {
            c.f.run(600);
            c.snap("1-tongs");
        }
        NEED(c.f.until([&] { return !s1->fry->isFrying(); }, 20));
        tongs.release({967, 456});
    }
    auto s2 = c.step<game::MacoTask2>(2);
    NEED(s2 && c.chop(*s2->chop, 4, 2, 2, "2-lettuce"));
    auto s3 = c.step<game::MacoTask3>(3);
    NEED(s3);
    for (int bowl = 0; bowl < 4; ++bowl) {
        NEED(c.f.until([&] { return s3->drop && s3->drop->state() == game::ReleaseDrop::State::Enabled; }, 20));
        const Point from = test_support::Finger::design(*s3->tools, {0, 200});
        c.f.hold(from, {900, 500});
        if (bowl == 1) c.snap("3-fill");
        c.f.release({900, 500});
    }
    c.f.run(900);  // the cheese has landed
    c.snap("3-filled");
    auto s4 = c.step<game::MacoTask4>(4);
    NEED(s4 && c.pourSauce(*s4->sauce, 2) && c.pourSauce(*s4->sauce, 3, "4-sauce") && c.tapDone(*s4->btnDone));
    c.plate = {{"maco/jiang", 3}};
    return true;
}

}  // namespace maco_test
