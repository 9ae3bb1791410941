#pragma once
// How a child plays the spaghetti in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "tests/support/Cook.hpp"

namespace yimian_test {

// The pours of the spaghetti, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {2, "t_water", "water"},
    {2, "t_salt",  "water"},
    {4, "sauce",   "#0"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using engine::Point;
    auto s1 = c.step<game::YiMianTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 4, 1));
    auto s2 = c.step<game::YiMianTask2>(2);
    NEED(s2);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s2->switcher), [&] { return s2->waterPour->isEnabled(); }));
    NEED(c.pour(*s2->waterPour, {1000, 300}, "2-water") && c.pour(*s2->saltPour, {1100, 400}));
    for (auto* drop : {s2->noodle.get(), s2->strainer.get()}) {
        NEED(c.tapDrop(*drop));
        if (drop == s2->noodle.get()) {
            c.f.run(1500);
            c.snap("2-boil");
        }
    }

    auto s3 = c.step<game::YiMianTask3>(3);
    NEED(s3);
    NEED(c.f.tapUntil({1640, 800}, [&] { return s3->melt->isMelting(); }));
    int moves = 0;
    const Point pan = test_support::Finger::design(*s3->guo);
    c.f.rub(pan, 60, [&] {
        if (++moves == 20) c.snap("3-melt");
        return !s3->melt->isMelting();
    });
    for (int load = 0; load < 4; ++load) {
        // Each load is a drop of its own.
        NEED(c.f.until([&] { return s3->tray->state() == game::ReleaseDrop::State::Enabled; }, 20));
        NEED(c.tapDrop(*s3->tray));
    }
    NEED(c.f.until([&] { return s3->stir->isListening(); }, 20));
    moves = 0;
    NEED(c.f.circle(pan, 150, [&] {
            if (++moves == 20) c.snap("3-stir");
            return s3->stir->isComplete();
        }));

    auto s4 = c.step<game::YiMianTask4>(4);
    NEED(s4);
    NEED(c.f.until([&] { return s4->meatSauce->state() == game::ReleaseDrop::State::Enabled; }, 20));
    c.snap("4-meat");
    NEED(c.tapDrop(*s4->meatSauce));
    NEED(c.pourSauce(*s4->sauce, 2) && c.pourSauce(*s4->sauce, 3, "4-sauce") && c.tapDone(*s4->btnDone));
    c.plate = {{"yimian/jiang", 3}};
    return true;
}

}  // namespace yimian_test
