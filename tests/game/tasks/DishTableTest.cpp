#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ui/tasks/DishTable.hpp"

namespace {

using game::DishTable;

TEST(DishTable, FoodStringIdsByFoodId) {
    EXPECT_EQ(DishTable::find(1)->food, "cake");
    EXPECT_EQ(DishTable::find(8)->food, "buding");
    EXPECT_EQ(DishTable::find(10)->food, "maco");
    EXPECT_EQ(DishTable::find(0), nullptr);
    EXPECT_EQ(DishTable::find(11), nullptr);
    EXPECT_EQ(DishTable::find("mushroomsoap")->foodId, 6);
    EXPECT_EQ(DishTable::find("soup"), nullptr);
}

// No two dishes share a key, a task, a plate frame or a name, and every row
// is complete: a row copied for a new dish and half edited shows here.
TEST(DishTable, EveryRowIsCompleteAndItsOwn) {
    std::set<std::string> foods, tasks, names, plateDishes;
    std::set<int> frames;
    for (const auto& dish : DishTable::rows()) {
        SCOPED_TRACE(dish.foodId);
        EXPECT_EQ(DishTable::find(dish.foodId), &dish);
        EXPECT_EQ(DishTable::find(dish.food), &dish);
        EXPECT_TRUE(dish.bindTask);
        EXPECT_FALSE(dish.english.empty());
        EXPECT_FALSE(dish.chinese.empty());
        EXPECT_TRUE(foods.emplace(dish.food).second);
        EXPECT_TRUE(tasks.emplace(dish.taskClass).second);
        EXPECT_TRUE(names.emplace(dish.english).second);
        EXPECT_TRUE(plateDishes.emplace(dish.plateDish).second);
        EXPECT_TRUE(frames.insert(dish.plateFrame).second);
        // Each plate shows the dish by frames, by its hook, or both.
        for (const auto* serving : {&dish.hall, &dish.eat})
            EXPECT_TRUE(serving->hook || serving->parts[0].frame);
        EXPECT_EQ(dish.eat.wipe.empty(), dish.eat.wiped.empty());
        EXPECT_EQ(std::set<int>(dish.ingredients.begin(), dish.ingredients.end()).size(), dish.ingredients.size());
    }
}

}  // namespace
