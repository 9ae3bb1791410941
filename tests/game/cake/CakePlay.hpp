#pragma once
// How a child plays the cake in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CakePlayer.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/ui/cake/CakeTask2.hpp"
#include "game/ui/cake/CakeTask3.hpp"
#include "game/ui/cake/CakeTask4.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "tests/support/Cook.hpp"

namespace cake_test {

// The pours of the cake, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "mianFen", "bowl"},
    {1, "sugar",   "bowl"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using test_support::PourWatch;
    using test_support::PourInto;
    auto task = std::dynamic_pointer_cast<game::TaskCake>(c.task);
    NEED(task);
    cake_test::CakePlayer p{c.f.h, {}, 1, &test_support::Finger::toDesign};
    if (c.shot) p.shot = [&](const char* name) { c.shot(name); };
    auto s1 = c.step<game::CakeTask1>(1);
    NEED(s1);
    auto flour = PourWatch::particlesOf([s1] { return s1->flourPour->particles(); });
    auto sugar = PourWatch::particlesOf([s1] { return s1->sugarPour->particles(); });
    const PourInto* flourRow = c.pourRow(s1->flourPour->member().hold.tool->name());
    const PourInto* sugarRow = c.pourRow(s1->sugarPour->member().hold.tool->name());
    NEED(flourRow && sugarRow && std::string(flourRow->into) == sugarRow->into);
    PourWatch watch(std::string("cake flour and sugar into ") + flourRow->into, c.inStep(flourRow->into), [flour, sugar] {
        auto all = flour();
        for (auto& p : sugar()) all.push_back(p);
        return all;
    });
    watch.start(*c.task);
    const bool batter = p.batter(*s1);
    watch.check();
    c.poured.insert({flourRow, sugarRow});
    NEED(batter);
    auto s2 = c.step<game::CakeTask2>(2);
    NEED(s2 && p.batterIntoTin(*s2));
    auto s3 = c.step<game::CakeTask3>(3);
    NEED(s3 && p.bake(*s3));
    auto s4 = c.step<game::CakeTask4>(4);
    NEED(s4);
    NEED(c.f.until([&] { return p.listReady(*s4) && s4->step == game::CakeTask4::STEP_PAINT; }, 10));
    NEED(p.scrollToItem(*s4, 2) && p.paintWithKnife(*s4, 2));
    NEED(c.f.until([&] { return s4->btnDone->visible(); }, 3));
    p.tapDone(*s4);
    NEED(c.f.until([&] { return !s4->objs->showsKnives() && p.listReady(*s4); }, 10));
    p.dropDeco(*s4, 1, p.onStage(*s4->cake, {60, 40}));
    c.f.run(500);
    c.snap("4-done");
    p.tapDone(*s4);
    return s4->cake->decos->numChildren() == 1;
}

}  // namespace cake_test
