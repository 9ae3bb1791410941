#include <gtest/gtest.h>

#include <memory>

#include "PizzaFixture.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"
#include "game/vo/GameData.hpp"

namespace pizza_test {
namespace {

using DishChainTest = PizzaFixture;

// A child cooks the whole pizza: the recipe travels from step 3 through the
// shared data to the oven, the slicing (GameData::pizzaType) and the
// seasoning, and the dish task reports its completion once.
TEST_F(DishChainTest, FromTheDoughToTheServedPizza) {
    auto task = makePizza();
    ASSERT_TRUE(task);
    bool served = false;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { served = true; });
    task->start();
    run(1600);
    auto s1 = std::dynamic_pointer_cast<game::PizzaTask1>(task->curSubTask);
    ASSERT_TRUE(s1);
    for (auto* p : {s1->flourPour.get(), s1->oilPour.get(), s1->sugarPour.get()}) pourOver(*p);
    run(1100);
    whiskInCircles([&] { return s1->whisk->isComplete(); });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));

    auto s2 = std::dynamic_pointer_cast<game::PizzaTask2>(task->curSubTask);
    run(2100);
    rollOver([&] { return s2->count() >= game::PizzaTask2::MOVES; });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 3; }, 400));

    auto s3 = std::dynamic_pointer_cast<PizzaTask3>(task->curSubTask);
    ASSERT_TRUE(s3);
    const int recipe = s3->decoIdx();
    toToppings(*s3);
    placeAll(*s3);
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
    ASSERT_TRUE(h.runUntil([&] { return task->step == 5; }, 700));

    EXPECT_EQ(game::GameData::pizzaType, recipe);
    auto s5 = std::dynamic_pointer_cast<game::PizzaTask5>(task->curSubTask);
    run(2100);
    for (int cut = 0; cut < game::PizzaTask5::CUTS; ++cut) {
        h.tap({300, 300}, 1);
        run(600);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 6; }, 400));

    auto s6 = std::dynamic_pointer_cast<game::PizzaTask6>(task->curSubTask);
    ASSERT_TRUE(s6);
    EXPECT_EQ(s6->decos->currentFrame(), recipe);
    run(2600);
    h.tap(s6->tools->getChildByName("t3")->localToGlobal({0, 0}), 1);
    run(400);
    h.tap(s6->btnDone->localToGlobal({0, 0}), 2);
    EXPECT_EQ(game::GameData::pizzaJiang, 3);
    EXPECT_TRUE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
    EXPECT_TRUE(h.runUntil([&] { return served; }, 1200));
    EXPECT_EQ(task->step, 7);
}

}  // namespace
}  // namespace pizza_test
