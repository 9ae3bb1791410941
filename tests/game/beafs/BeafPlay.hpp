#pragma once
// How a child plays the steak in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"
#include "game/ui/families/presets/ButterMeltPresets.hpp"
#include "tests/support/Cook.hpp"

namespace beaf_test {

// The pours of the steak, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "salt",      "beaf"},
    {1, "heiHuJiao", "beaf"},
    {3, "sauce",     "#0"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using test_support::Finger;
    auto s1 = c.step<game::BeafTask1>(1);
    NEED(s1);
    for (int i = 0; i < game::BeafTask1::HITS; ++i) {
        NEED(c.f.until([&] { return s1->takesTaps(); }, 20));
        c.f.tap(Finger::centre(*s1->beaf));
        NEED(c.f.until([&] { return s1->hitCount > i; }, 5));
        if (i == 1) {
            c.f.run(200);
            c.snap("1-hammer");
        }
    }
    NEED(c.pour(*s1->saltPour, {960, 320}, "1-salt") && c.pour(*s1->pepperPour, {960, 320}));

    auto s2 = c.step<game::BeafTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(Finger::centre(*s2->switcher), [&] { return s2->stove->state() == game::StoveSwitch::State::On; }));
    NEED(c.tapDrop(*s2->butterPack));
    NEED(c.f.until([&] { return s2->melt->isMelting(); }, 20));
    int moves = 0;
    c.f.rub(game::presets::PAN_CENTRE, 60, [&] {
        if (++moves == 20) c.snap("2-butter");
        return !s2->melt->isMelting();
    });
    NEED(c.f.until([&] { return s2->fry->isFrying(); }, 20));
    c.f.press({900, 900});
    moves = 0;
    c.f.until([&] {
        if (s2->fry->isFrying()) c.f.moveTo(Finger::design(*s2->food), 0);
        if (++moves == 40) c.snap("2-fry");
        return s2->fry->isDone();
    }, 30);
    c.f.release({900, 900});

    auto s3 = c.step<game::BeafTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 3, "3-sauce") && c.tapDone(*s3->btnDone));
    c.plate = {{"beaf/jiangliao", 3}};
    return true;
}

}  // namespace beaf_test
