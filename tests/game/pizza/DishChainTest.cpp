#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/Shots.hpp"
#include "PizzaMoves.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/tasks/TaskPizza.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

class DishChainTest : public test_support::KitchenFixture {
protected:
    DishChainTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::PizzaTask1& s, game::ZonePour& pour) { pourFrom(pour, toolHome(s), overBowl(s)); }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(const game::PizzaTask1& s, Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(bowl(s), done, radius, maxTurns);
    }
    // A child cooks the whole pizza; `shot` (when given) is called mid-action
    // in each step with a name for a picture.
    void cook(const std::function<void(const char*)>& shot = {});
};

// A child cooks the whole pizza: the recipe travels from step 3 through the
// shared data to the oven, the slicing (GameData::pizzaType) and the
// seasoning, and the dish task reports its completion once.
TEST_F(DishChainTest, FromTheDoughToTheServedPizza) { cook(); }

// Not a check: cooks the pizza and renders each step mid-action into
// half-size PNG files in the folder named by LT_SHOTS_DIR, for the pizza's
// notes. Run with --gtest_also_run_disabled_tests.
TEST_F(DishChainTest, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    auto shot = test_support::shotsInto(h, "LT_SHOTS_DIR");
    if (!shot) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    cook(shot);
}

void DishChainTest::cook(const std::function<void(const char*)>& shot) {
    auto snap = [&](const char* name) {
        if (shot) shot(name);
    };
    auto task = makeDishTask<game::TaskPizza>();
    ASSERT_TRUE(task);
    bool served = false;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { served = true; });
    task->start();
    run(1600);
    auto s1 = std::dynamic_pointer_cast<game::PizzaTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    dragHold(toolHome(*s1), overBowl(*s1));
    run(1500);
    snap("pizza-1-flour");
    run(1700);
    releaseAt(overBowl(*s1));
    run(1100);
    for (auto* p : {s1->oilPour.get(), s1->sugarPour.get()}) pourOver(*s1, *p);
    snap("pizza-1-poured");
    run(1100);
    whiskInCircles(*s1, [] { return false; }, 160, 1);
    snap("pizza-1-whisk");
    whiskInCircles(*s1, [&] { return s1->whisk->isComplete(); });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));

    auto s2 = std::dynamic_pointer_cast<game::PizzaTask2>(task->curSubTask);
    run(2100);
    rollOver(h, dough(*s2), [&] { return s2->count() >= game::PizzaTask2::MOVES / 2; });
    snap("pizza-2-roll");
    rollOver(h, dough(*s2), [&] { return s2->count() >= game::PizzaTask2::MOVES; });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 400));

    auto s3 = std::dynamic_pointer_cast<PizzaTask3>(task->curSubTask);
    ASSERT_TRUE(s3);
    const int recipe = s3->decoIdx();
    run(1200);
    snap("pizza-3-plain-dough");
    toToppings(h, *s3);
    snap("pizza-3-sauce-cheese");
    placeAll(h, *s3);
    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 400));

    auto s4 = std::dynamic_pointer_cast<game::PizzaTask4>(task->curSubTask);
    ASSERT_TRUE(s4);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::MovieClip>(
                  std::dynamic_pointer_cast<engine::MovieClip>(s4->liao)->getChildByName("decos"))
                  ->currentFrame(),
              recipe);
    run(1600);
    h.press({s4->objs->x(), s4->objs->y()}, 1);
    h.move({s4->objs->x(), s4->objs->y() - 100}, 1);
    h.release({s4->objs->x(), s4->objs->y() - 100}, 1);
    run(600);
    h.tap(s4->switcher->localToGlobal({0, 0}), 1);
    run(2500);
    snap("pizza-4-oven");
    ASSERT_TRUE(h.runUntil([&] { return task->step == 5; }, 700));

    EXPECT_EQ(game::GameData::pizzaType, recipe);
    auto s5 = std::dynamic_pointer_cast<game::PizzaTask5>(task->curSubTask);
    run(2100);
    for (int cut = 0; cut < game::PizzaTask5::CUTS; ++cut) {
        h.tap({300, 300}, 1);
        run(600);
        if (cut == 2) snap("pizza-5-slice");
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 6; }, 400));

    auto s6 = std::dynamic_pointer_cast<game::PizzaTask6>(task->curSubTask);
    ASSERT_TRUE(s6);
    EXPECT_EQ(s6->decos->currentFrame(), recipe);
    run(2600);
    h.tap(s6->tools->getChildByName("t3")->localToGlobal({0, 0}), 1);
    run(400);
    // The shaker held over the pizza, above its centre.
    const engine::Point pizza = s6->productView->localToGlobal({0, 0});
    dragHold(s6->tools->getChildByName("t3")->localToGlobal({0, 0}), {pizza.x, pizza.y - 240});
    run(1000);
    snap("pizza-6-season");
    releaseAt({pizza.x, pizza.y - 240});
    run(600);
    snap("pizza-6-done");
    h.tap(s6->btnDone->localToGlobal({0, 0}), 2);
    EXPECT_EQ(game::GameData::pizzaJiang, 3);
    EXPECT_TRUE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
    EXPECT_TRUE(h.runUntil([&] { return served; }, 1200));
    EXPECT_EQ(task->step, 7);
}

}  // namespace
}  // namespace pizza_test
