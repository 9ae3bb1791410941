/*
 * Plays the seasoning step with simulated fingers and checks the clips, the log and the static
 * GameData. A hosted step first brings in the pizza and the tray; then a press picks a shaker, a
 * move carries its bottle over or off the pizza, and a release or a tap on the done button ends
 * the action. Entrances and bottle flights take simulated time, so a test must run that time
 * before it relies on their end. GameData outlives each step, so values from one case can reach
 * the next. The last test checks the edges of the shaking zone with bare points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"
#include "game/vo/GameData.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using test_support::dist;

using game::PizzaTask6;
using game::ShakerChoice;

// Where a shaker is held over the pizza and beside it, from the pizza's
// centre.
constexpr engine::Point kOverPizza{0, -190};
// At the same height as kOverPizza, so a move between the two leaves the zone on x alone.
constexpr engine::Point kOffPizza{500, -190};

class SeasonStepTest : public test_support::KitchenFixture {
protected:
    SeasonStepTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}

    // Waits out both entrances: after 1600 ms picks are still refused, after 2600 ms they are
    // taken. The check is an EXPECT because a fatal gtest assertion cannot stand in a function
    // that returns a value.
    std::shared_ptr<PizzaTask6> ready(int decoIdx = 3) {
        auto s = hostWithData<PizzaTask6>("PizzaStep6", recipe(decoIdx));
        run(2600);
        EXPECT_TRUE(s->shakers->isReady());
        return s;
    }
    // Reads the pizza's place at the call, so it is of use only after the entrance; before it the
    // pizza lies 1000 px lower.
    static engine::Point fromPizza(const PizzaTask6& s, engine::Point d) {
        const engine::Point c = stagePos(*s.productView);
        return {c.x + d.x, c.y + d.y};
    }
    // The tray slides from x 750 to 1650, so take this point anew for each press rather than
    // keeping it.
    engine::Point shakerAt(const PizzaTask6& s, int n) {
        return s.tools->getChildByName("t" + std::to_string(n))->localToGlobal({0, 0});
    }
    bool doneTapped(PizzaTask6& s) {
        bool completed = false;
        s.addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
        // Finger 3 keeps this tap apart from the picks, which use finger 1.
        h.tap(s.btnDone->localToGlobal({0, 0}), 3);
        return h.runUntil([&] { return completed; }, 400);
    }
};

TEST_F(SeasonStepTest, ThePizzaAndTheTrayComeInAndOnlyThenTheShakersTakePresses) {
    auto s = hostWithData<PizzaTask6>("PizzaStep6", recipe(4));
    EXPECT_EQ(s->decos->currentFrame(), 4);
    EXPECT_EQ(s->jiang->currentFrame(), 4);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->bottle->visible());
    EXPECT_DOUBLE_EQ(s->productView->y(), 640 + 1000);
    EXPECT_DOUBLE_EQ(s->productView->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->tools->x(), 1650 - 900);
    run(1600);
    EXPECT_NEAR(s->productView->y(), 640, 1e-9);
    EXPECT_NEAR(s->productView->alpha(), 1, 1e-9);
    // The pizza has arrived but the tray has not. The tap aims at the shaker's present place, so
    // it is refused for coming too early, not for missing.
    h.tap(shakerAt(*s, 2), 1);
    EXPECT_EQ(s->shakers->choice(), 0) << "the tray is still coming";
    EXPECT_TRUE(logs().empty());
    run(1000);
    EXPECT_NEAR(s->tools->x(), 1650, 1e-9);
    EXPECT_EQ(logs(), std::vector<std::string>{"披萨step6开始"});
}

TEST_F(SeasonStepTest, ShakingOverThePizzaFadesTheSeasoningInAndTheBottleFliesBackToItsShaker) {
    auto s = ready();
    auto t2 = s->tools->getChildByName("t2");
    h.press(shakerAt(*s, 2), 1);
    EXPECT_EQ(game::GameData::pizzaJiang, 2) << "written at the pick";
    EXPECT_FALSE(t2->visible());
    EXPECT_EQ(s->jiang->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_TRUE(s->bottle->visible());
    EXPECT_EQ(s->bottle->currentFrame(), 2);
    EXPECT_TRUE(s->btnDone->visible());
    ASSERT_TRUE(s->shakers->particles());
    EXPECT_FALSE(s->shakers->particles()->isStarting()) << "made at the pick, not yet started";
    h.move({1300, 800}, 1);
    h.frames(2);
    EXPECT_EQ(s->shakers->objStatus(), ShakerChoice::HELD);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    h.move(fromPizza(*s, kOverPizza), 1);
    EXPECT_EQ(s->shakers->objStatus(), ShakerChoice::SHAKING);
    EXPECT_TRUE(s->shakers->particles()->isStarting());
    run(400);
    EXPECT_NEAR(s->bottle->rotation(), s->shakers->member().shaking.tiltRotation, 1e-9);
    run(600);
    // About 1000 ms of shaking so far (400 + 600) gives 1000 / 2000 = 0.5; the 0.05 allowed on the
    // next line is 100 ms of shaking.
    EXPECT_NEAR(s->jiang->alpha(), s->shakers->shakeMs() / 2000.0, 1e-12);
    EXPECT_NEAR(s->jiang->alpha(), 0.5, 0.05);
    // Outside the zone the layer waits and the bottle straightens.
    h.move(fromPizza(*s, kOffPizza), 1);
    run(400);
    const double a = s->jiang->alpha();
    run(500);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), a);
    EXPECT_NEAR(s->bottle->rotation(), 0, 1e-9);
    h.release(fromPizza(*s, kOffPizza), 1);
    EXPECT_FALSE(s->shakers->particles()) << "stopped at the release";
    run(400);
    EXPECT_FALSE(s->bottle->visible());
    EXPECT_TRUE(t2->visible());
    // The layer reaches 1 after two seconds of shaking and stays there.
    h.press(shakerAt(*s, 2), 1);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0) << "a new pick of the same shaker starts anew";
    h.move(fromPizza(*s, kOverPizza), 1);
    // Uncapped, 2500 ms would give 1.25, so an exact 1 shows that the fade stops at full.
    run(2500);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 1);
    h.release(fromPizza(*s, kOverPizza), 1);
}

TEST_F(SeasonStepTest, DoneRightAfterAPickSetsTheFlagsOfThatPickWithoutStars) {
    struct Case {
        std::vector<int> picks;
        int jiang;
        bool jieMe, laJiao;
    };
    // The last pick alone decides: {3, 1} must leave hasLaJiao false although shaker 3 was picked
    // first. Neighbouring cases expect different pizzaJiang values, so one left over from the case
    // before cannot pass.
    const Case cases[] = {
        // clang-format off
        {{1}, 1, false, false},
        {{2}, 2, true, false},
        {{3}, 3, false, true},
        {{3, 1}, 1, false, false},
        {{1, 2}, 2, true, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picks.back());
        game::GameData::hasJieMe = game::GameData::hasLaJiao = false;
        auto s = ready();
        for (int n : c.picks) {
            h.tap(shakerAt(*s, n), 1);
            // Long enough for the bottle to fly back, so the next pick starts with the tray full.
            run(400);
        }
        EXPECT_TRUE(doneTapped(*s));
        EXPECT_EQ(game::GameData::pizzaJiang, c.jiang);
        EXPECT_EQ(game::GameData::hasJieMe, c.jieMe);
        EXPECT_EQ(game::GameData::hasLaJiao, c.laJiao);
        EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0) << "the layer keeps the alpha it reached";
        EXPECT_EQ(logs().back(), "披萨step6结束");
        EXPECT_FALSE(s->btnDone->visible());
        EXPECT_EQ(countStarted("sd_great1") + countStarted("sd_great2"), 0) << "no star voice";
        // The tray takes no picks any more and leaves.
        h.tap(shakerAt(*s, 2), 1);
        // After a last pick of 1 or 3, a pick still taken here would turn pizzaJiang into 2.
        EXPECT_EQ(game::GameData::pizzaJiang, c.jiang);
        run(400);
        EXPECT_NEAR(s->tools->alpha(), 0, 1e-9);
        // Clears the stage and the host for the next case's step; the local pointer keeps this one
        // alive until the iteration ends.
        s->destroy();
        s->view->removeFromParent();
        host->step.reset();
    }
}

TEST_F(SeasonStepTest, APickWhileTheLastBottleFliesBackPutsThatShakerBackAtOnce) {
    auto s = ready();
    h.press(shakerAt(*s, 1), 1);
    h.move(fromPizza(*s, kOverPizza), 1);
    run(200);
    h.release(fromPizza(*s, kOverPizza), 1);
    // Two frames leave the first bottle still in flight when finger 2 picks shaker 3.
    h.frames(2);
    h.press(shakerAt(*s, 3), 2);
    EXPECT_TRUE(s->tools->getChildByName("t1")->visible());
    EXPECT_FALSE(s->tools->getChildByName("t3")->visible());
    EXPECT_EQ(s->bottle->currentFrame(), 3);
    // Outlasts the first flight, whose end would hide the bottle if it still ran.
    run(500);
    EXPECT_TRUE(s->bottle->visible()) << "the first bottle's flight ended with the new pick";
    // Another finger does not move the bottle.
    const engine::Point at{s->bottle->x(), s->bottle->y()};
    h.move(fromPizza(*s, kOverPizza), 1);
    EXPECT_NEAR(dist({s->bottle->x(), s->bottle->y()}, at), 0, 1e-9);
    h.release(fromPizza(*s, kOverPizza), 2);
}

// The zone is 805 <= x < 1351 and 337 < y < 680: the left edge belongs to it, the other three do
// not. inZone is static, so this needs no kitchen.
TEST(PizzaShakerZone, HalfOpenOnXOpenOnY) {
    struct Case {
        engine::Point p;
        bool in;
    };
    // clang-format off
    for (const Case c : {Case{{805, 400}, true}, Case{{804.9, 400}, false}, Case{{1350.9, 400}, true},
                         Case{{1351, 400}, false}, Case{{1000, 337}, false}, Case{{1000, 337.1}, true},
                         Case{{1000, 679.9}, true}, Case{{1000, 680}, false}})
        // clang-format on
        EXPECT_EQ(PizzaTask6::inZone(c.p), c.in) << c.p.x << ", " << c.p.y;
}

}  // namespace
}  // namespace pizza_test
