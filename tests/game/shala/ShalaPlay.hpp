#pragma once
// How a child plays the salad in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "tests/support/Cook.hpp"

namespace shala_test {

// The pours of the salad, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {2, "t_salt",      "productView"},
    {2, "t_ganLanYou", "productView"},
    {3, "sauce",       "salad"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    auto s1 = c.step<game::ShaLaTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 3, 1));
    auto s2 = c.step<game::ShaLaTask2>(2);
    NEED(s2);
    for (int i = 0; i < 3; ++i) {
        auto& bowl = *s2->bowls[i];
        NEED(c.tapDrop(bowl));
        if (i == 0) {
            c.f.run(650);
            c.snap("2-bowl");
        }
    }
    NEED(c.pour(*s2->saltPour, {1000, 600}, "2-salt") && c.pour(*s2->oilPour, {1150, 600}));
    NEED(c.f.until([&] { return s2->stir->isListening(); }, 20));
    int moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s2->productView), 60, [&] {
            if (++moves == 25) c.snap("2-stir");
            return s2->stir->isComplete();
        }));
    auto s3 = c.step<game::ShaLaTask3>(3);
    NEED(s3 && c.pourSauce(*s3->sauce, 3, "3-dressing") && c.tapDone(*s3->btnDone));
    c.plate = {{"shala/jiang", 3}};
    return true;
}

}  // namespace shala_test
