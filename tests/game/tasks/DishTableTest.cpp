#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/library/Library.hpp"
#include "engine/testing/Harness.hpp"
#include "game/ui/tasks/DishTable.hpp"
#include "game/vo/Constant.hpp"

namespace {

using game::DishData;
using game::DishTable;

TEST(DishTable, FoodStringIdsByFoodId) {
    EXPECT_EQ(DishData::find(1)->food, "cake");
    EXPECT_EQ(DishData::find(8)->food, "buding");
    EXPECT_EQ(DishData::find(10)->food, "maco");
    EXPECT_EQ(DishData::find(0), nullptr);
    EXPECT_EQ(DishData::find(11), nullptr);
    EXPECT_EQ(DishTable::find(0), nullptr);
    EXPECT_EQ(DishTable::find(11), nullptr);
    EXPECT_EQ(DishData::find("mushroomsoap")->foodId, 6);
    EXPECT_EQ(DishData::find("soup"), nullptr);
}

// No two dishes share a key, a task, a plate frame or a name, and every row
// is complete: a row copied for a new dish and half edited shows here.
TEST(DishTable, EveryRowIsCompleteAndItsOwn) {
    std::set<std::string> foods, tasks, names, plateDishes;
    std::set<int> frames;
    for (const auto& wiring : DishTable::rows()) {
        SCOPED_TRACE(wiring.foodId);
        const game::DishRow& dish = wiring.data();
        EXPECT_EQ(DishTable::find(wiring.foodId), &wiring);
        EXPECT_EQ(DishData::find(dish.foodId), &dish);
        EXPECT_EQ(DishData::find(dish.food), &dish);
        EXPECT_TRUE(wiring.bindTask);
        EXPECT_FALSE(dish.english.empty());
        EXPECT_FALSE(dish.chinese.empty());
        EXPECT_TRUE(foods.emplace(dish.food).second);
        EXPECT_TRUE(tasks.emplace(wiring.taskClass).second);
        EXPECT_TRUE(names.emplace(dish.english).second);
        EXPECT_TRUE(plateDishes.emplace(wiring.plateDish).second);
        EXPECT_TRUE(frames.insert(dish.plateFrame).second);
        // Each plate shows the dish by frames, by its hook, or both.
        for (const auto* serving : {&wiring.hall, &wiring.eat})
            EXPECT_TRUE(serving->hook || serving->parts[0].frame);
        EXPECT_EQ(wiring.eat.wipe.empty(), wiring.eat.wiped.empty());
        EXPECT_EQ(std::set<int>(dish.ingredients.begin(), dish.ingredients.end()).size(), dish.ingredients.size());
    }
}

std::filesystem::path libraryFolder() { return engine::testing::Harness::sourceAssets() / "library"; }

// A library with the shared clips (core, kit, particles); every error is a failure.
std::unique_ptr<engine::Library> sharedClips() {
    auto library = std::make_unique<engine::Library>();
    for (const char* shared : {"core.json", "kit.json", "particles.json"})
        for (auto& e : library->loadFile(libraryFolder() / shared)) ADD_FAILURE() << e;
    return library;
}

// Loads the clips files of these dishes; the errors.
std::vector<std::string> loadDishClips(engine::Library& library, const std::vector<std::string_view>& foods) {
    std::vector<std::string> errors;
    for (std::string_view food : foods) {
        const auto file = libraryFolder() / std::string(DishData::find(food)->clips);
        if (!std::filesystem::is_regular_file(file)) {
            errors.push_back("no clips file " + file.string());
            continue;
        }
        for (auto& e : library.loadFile(file)) errors.push_back(std::move(e));
    }
    return errors;
}

// Each row's clips file is in the library folder and, loaded on the shared
// clips alone (core, kit, particles), loads cleanly and holds the row's task
// symbol: a dish's file leans on no other dish's, so the kitchen loads just
// the files of the dishes a test cooks, and a dish can be taken out whole.
TEST(DishTable, EachRowsClipsFileHoldsItsTaskSymbolOnTheSharedClips) {
    for (const auto& wiring : DishTable::rows()) {
        const game::DishRow& dish = wiring.data();
        SCOPED_TRACE(dish.food);
        auto library = sharedClips();
        EXPECT_FALSE(library->has(wiring.taskClass)) << "the task symbol comes from the dish's own file";
        for (const auto& e : loadDishClips(*library, {dish.food})) ADD_FAILURE() << e;
        EXPECT_TRUE(library->has(wiring.taskClass)) << wiring.taskClass << " is not in " << dish.clips;
    }
}

}  // namespace
