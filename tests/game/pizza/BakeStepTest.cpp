#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using game::PizzaTask4;
class BakeStepTest : public test_support::KitchenFixture {
protected:
    // pizza.json draws the oven step with the cake's oven clips (CakeOven,
    // its doors, light and switch), so the cake's clips load first.
    BakeStepTest() : KitchenFixture({game::Constant::FOOD_CAKE, game::Constant::FOOD_PIZZA}) {}
};

TEST_F(BakeStepTest, TheRecipesToppingsFadeInRisingBakeAndTheStepEndsWhenTheTrayIsOut) {
    auto s = hostWithData<PizzaTask4>("PizzaStep4", recipe(5));
    auto decos = std::dynamic_pointer_cast<engine::MovieClip>(
        std::dynamic_pointer_cast<engine::MovieClip>(s->liao)->getChildByName("decos"));
    EXPECT_EQ(decos->currentFrame(), 5);
    EXPECT_DOUBLE_EQ(s->mian->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->liao->scaleX(), 0.95);
    EXPECT_DOUBLE_EQ(s->objs->alpha(), 0);
    EXPECT_DOUBLE_EQ(s->objs->y(), 946 + 1600);
    run(1600);
    EXPECT_NEAR(s->objs->y(), 946, 1e-9);
    EXPECT_NEAR(s->objs->alpha(), 1, 1e-9);
    EXPECT_EQ(logs(), std::vector<std::string>{"披萨step4开始"});

    h.press({s->objs->x(), s->objs->y()}, 1);
    h.move({s->objs->x() - 50, s->objs->y() - 100}, 1);
    h.release({s->objs->x() - 50, s->objs->y() - 100}, 1);
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), 0);
    run(550);
    EXPECT_NEAR(s->objs->x(), 822, 1e-9);
    EXPECT_NEAR(s->objs->y(), 572, 1e-9);
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), 1) << "the door closes with its sound";
    EXPECT_TRUE(s->doorClose->visible());

    h.tap(s->switcher->localToGlobal({0, 0}), 1);
    ASSERT_EQ(s->step, PizzaTask4::STEP_FIRE);
    run(2500);
    const double a = 1 - s->oven->times() / 5000.0;
    EXPECT_NEAR(s->mian->alpha(), a, 1e-12);
    EXPECT_NEAR(s->liao->scaleX(), 0.95 + 0.05 * a, 1e-12);
    ASSERT_TRUE(h.runUntil([&] { return s->oven->phase() == game::OvenBake::STEP_IDLE; }, 200));
    // Unlike the cake, the step waits for the tray to come out.
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
    EXPECT_EQ(logs().back(), "披萨step4开始");
    run(600);
    EXPECT_NEAR(s->objs->y(), 674, 1e-9);
    EXPECT_NEAR(s->liao->scaleX(), 1, 0.01);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    EXPECT_EQ(logs().back(), "披萨step4结束");
    EXPECT_EQ(countStarted("sd_countdown"), 5);
}

TEST(PizzaDecoIdx, AMissingOrUnusableRecipeShowsTheFirst) {
    EXPECT_EQ(game::pizzaDecoIdx(nullptr), 1);
    auto data = std::make_shared<game::SavedData>();
    EXPECT_EQ(game::pizzaDecoIdx(data), 1);
    for (const auto& [stored, shown] : std::vector<std::pair<std::any, int>>{
             {std::any(3), 3}, {std::any(6), 6}, {std::any(0), 1}, {std::any(7), 1}, {std::any(std::string("2")), 1}}) {
        (*data)["decoIdx"] = stored;
        EXPECT_EQ(game::pizzaDecoIdx(data), shown);
    }
}

}  // namespace
}  // namespace pizza_test
