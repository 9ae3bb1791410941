#pragma once
// How a child plays the pudding in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/buding/BuDingStep1.hpp"
#include "game/ui/buding/BuDingStep2.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/ui/buding/BuDingStep4.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/ui/buding/BuDingStep6.hpp"
#include "tests/support/Cook.hpp"

namespace buding_test {

// The pours of the pudding, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "t_water",   "contentView"},
    {1, "t_sugar",   "contentView"},
    {3, "t_milk",    "productView"},
    {3, "t_cream",   "productView"},
    {3, "t_vanilla", "productView"},
    {3, "t_sugar",   "productView"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using engine::Point;
    auto s1 = c.step<game::BuDingStep1>(1);
    NEED(s1);
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return s1->waterPour->isEnabled(); }));
    NEED(c.pour(*s1->waterPour, {1100, 350}, "1-water") && c.pour(*s1->sugarPour, {1100, 500}));
    NEED(c.f.until([&] { return s1->stir->isListening(); }, 20));
    int moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s1->contentView), 150, [&] {
            if (++moves == 40) c.snap("1-stir");
            return s1->stir->isComplete();
        }, 30));
    NEED(c.f.tapUntil(test_support::Finger::centre(*s1->switcher), [&] { return c.task->step == 2; }));

    auto s2 = c.step<game::BuDingStep2>(2);
    NEED(s2 && c.tapDrop(*s2->pot));
    c.f.run(900);
    c.snap("2-caramel");

    auto s3 = c.step<game::BuDingStep3>(3);
    NEED(s3);
    for (Point egg : {Point{1560, 880}, Point{1680, 880}, Point{1800, 880}}) {
        const int due = s3->step;
        NEED(c.f.until([&] {
                c.f.drag(egg, {1000, 500});
                return c.f.until([&] { return s3->step != due; }, 1);
            }, 10));
    }
    while (auto* pour = s3->currentPour()) {
        const bool sugar = s3->step == game::BuDingStep3::STEP_SUGAR;
        NEED(c.pour(*pour, sugar ? Point{1100, 500} : Point{1100, 400},
                    s3->step == game::BuDingStep3::STEP_MILK ? "3-milk" : ""));
        c.f.until([&] { return s3->currentPour() != pour; }, 5);
    }
    NEED(c.f.until([&] { return s3->whisk->isListening(); }, 20));
    moves = 0;
    NEED(c.f.circle(test_support::Finger::design(*s3->productView), 160, [&] {
            if (++moves == 40) c.snap("3-whisk");
            return s3->whisk->isComplete();
        }, 30));

    auto s4 = c.step<game::BuDingStep4>(4);
    NEED(s4 && c.tapDrop(*s4->jug));
    c.f.run(1000);
    c.snap("4-custard");

    auto s5 = c.step<game::BuDingStep5>(5);
    NEED(s5 && c.bake(*s5->oven, *s5->objs, *s5->switcher, 5));

    auto s6 = c.step<game::BuDingStep6>(6);
    NEED(s6);
    NEED(c.listReady(*s6->objs));
    // The chili at the far end of the list: one long upward swipe, then a tap.
    c.f.drag({218, 950}, {218, 950 - 1820.0}, 20);
    c.f.run(1500);
    auto list = s6->objs->getChild<engine::DisplayObjectContainer>("list");
    auto chili = list ? list->getChildByName("obj10") : nullptr;
    NEED(chili);
    c.f.tap(test_support::Finger::centre(*chili));
    c.f.run(350);
    c.snap("6-topping");
    NEED(s6->decos->currentFrame() == 10 && c.tapDone(*s6->btnDone));
    c.plate = {{"buding/decos", 10}};
    return true;
}

}  // namespace buding_test
