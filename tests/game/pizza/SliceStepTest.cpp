/*
 * Checks the slicing step, in which the whole pizza is swapped for masked wedges and taps then
 * push these apart cut by cut. The tests host the step with a recipe and run 2100 ms, because taps
 * before the set-up are ignored. After that a tap counts only when the previous cut's movement is
 * over, and the last cut leads to the COMPLETE event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/vo/GameData.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using game::PizzaTask5;
class SliceStepTest : public test_support::KitchenFixture {
protected:
    SliceStepTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}
};

TEST_F(SliceStepTest, TheRecipeGoesToThePlateAtOnceAndTapsBeforeTheSetUpDoNothing) {
    // Cleared first, since the field is static and a 6 left from elsewhere would let the next
    // check pass by itself.
    game::GameData::pizzaType = 0;
    auto s = hostWithData<PizzaTask5>("PizzaStep5", recipe(6));
    EXPECT_EQ(game::GameData::pizzaType, 6);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::MovieClip>(s->pizza->getChildByName("decos"))->currentFrame(), 6);
    run(1500);
    h.tap(stagePos(*s->pizza), 1);
    EXPECT_EQ(countStarted("fx_cut"), 0);
    EXPECT_TRUE(s->pizza->visible());
    // 2100 ms in all: by now the whole pizza is hidden and the wedges stand in for it.
    run(600);
    EXPECT_EQ(logs(), std::vector<std::string>{"披萨step5开始"});
    EXPECT_FALSE(s->pizza->visible());
    for (const auto& w : s->wedges) ASSERT_TRUE(w && w->mask);
}

// Wedge i covers the directions 60 i - 30 .. 60 i + 30 degrees from the
// pizza's centre: a point in direction 60 i hits wedge i only.
TEST_F(SliceStepTest, EachWedgeShowsItsSixtyDegreesOfThePizza) {
    auto s = hostWithData<PizzaTask5>("PizzaStep5", recipe(1));
    run(2100);
    const engine::Point c{s->pizza->x(), s->pizza->y()};
    for (int i = 0; i < PizzaTask5::WEDGES; ++i) {
        SCOPED_TRACE(i);
        // The middle of wedge i, 30 degrees from either edge, so rounding cannot tip the point
        // into a neighbour. As y grows downwards the wedges run clockwise: i = 1 gives 60 degrees,
        // a point 100 px right of and about 173 px below the centre.
        const double a = 60 * i * std::numbers::pi / 180;
        const engine::Point p{c.x + 200 * std::cos(a), c.y + 200 * std::sin(a)};
        for (int j = 0; j < PizzaTask5::WEDGES; ++j)
            EXPECT_EQ(s->wedges[std::size_t(j)]->hitTestPoint(p.x, p.y, true), i == j) << j;
    }
}

TEST_F(SliceStepTest, FiveTapsOneAtATimeGiveTheSameLayoutAndEndTheStep) {
    auto s = hostWithData<PizzaTask5>("PizzaStep5", recipe(2));
    run(2100);
    std::vector<engine::Point> start;
    for (const auto& w : s->wedges) start.push_back({w->x(), w->y()});
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    for (int cut = 1; cut <= PizzaTask5::CUTS; ++cut) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(s->takesTaps());
        // The taps all land on the same point, so the step and not the finger's place decides
        // which wedges a cut moves. 100 ms later the wedges are still moving; 500 ms after that
        // the next tap is accepted.
        h.tap({300, 300}, 1);
        EXPECT_EQ(countStarted("fx_cut"), cut);
        run(100);
        h.tap({300, 300}, 1);  // during the movement: nothing
        EXPECT_EQ(countStarted("fx_cut"), cut);
        run(500);
        EXPECT_LT(s->lightView->x(), -599) << "the streak is out of sight after its sweep";
    }
    // Total shift of each wedge from its start after all the cuts, by wedge index: wedge 2, at the
    // lower left, ends 50 px left and 100 px down. The layouts between cuts are not compared.
    const double d[6][2] = {{50, 0}, {50, 50}, {-50, 100}, {-50, 0}, {-50, -50}, {50, -100}};
    for (int i = 0; i < PizzaTask5::WEDGES; ++i) {
        EXPECT_NEAR(s->wedges[std::size_t(i)]->x() - start[std::size_t(i)].x, d[i][0], 1e-9) << i;
        EXPECT_NEAR(s->wedges[std::size_t(i)]->y() - start[std::size_t(i)].y, d[i][1], 1e-9) << i;
    }
    EXPECT_EQ(logs().back(), "披萨step5结束");
    EXPECT_FALSE(s->takesTaps());
    h.tap({300, 300}, 1);
    EXPECT_EQ(countStarted("fx_cut"), PizzaTask5::CUTS);
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace pizza_test
