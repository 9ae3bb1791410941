#include <gtest/gtest.h>

#include <memory>

#include "MushroomFixture.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"

namespace mushroom_test {
namespace {

// The game loop builds the soup for food id 6 from the dish table.
TEST_F(MushroomFixture, TheDishTableBuildsTheSoupForFoodSix) {
    EXPECT_EQ(game::DishFactory::taskClassName(6), "TaskMushroomSoap");
    ASSERT_TRUE(game::DishFactory::has(6));
    game::DishFactory::bindClasses(h.library());
    auto task = game::DishFactory::create(6);
    ASSERT_TRUE(task);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::TaskMushroomSoap>(task));
    EXPECT_TRUE(std::dynamic_pointer_cast<game::MushroomTask1>(task->curSubTask));
    task->destroy();
}

}  // namespace
}  // namespace mushroom_test
