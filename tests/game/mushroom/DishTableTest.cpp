/*
 * Checks that the dish table leads from food id 6 to the mushroom soup, first by class name and
 * entry, then by building the task.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/DishFactory.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/tasks/TaskMushroomSoap.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace mushroom_test {
namespace {

class SoupDishTableTest : public test_support::KitchenFixture {
protected:
    SoupDishTableTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
};

// The game loop builds the soup for food id 6 from the dish table.
TEST_F(SoupDishTableTest, TheDishTableBuildsTheSoupForFoodSix) {
    EXPECT_EQ(game::DishFactory::taskClassName(6), "TaskMushroomSoap");
    ASSERT_TRUE(game::DishFactory::has(6));
    // Binds the dishes' classes to this kitchen's library before the task is created from it.
    game::DishFactory::bindClasses(h.library());
    auto task = game::DishFactory::create(6);
    ASSERT_TRUE(task);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::TaskMushroomSoap>(task));
    // The first step is already current although start() was never called.
    EXPECT_TRUE(std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask));
    task->destroy();
}

}  // namespace
}  // namespace mushroom_test
