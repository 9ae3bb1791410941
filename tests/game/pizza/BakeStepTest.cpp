/*
 * Checks that pizzaDecoIdx turns a stored recipe number into one to show, with 1 as the fallback.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/pizza/PizzaDecoIdx.hpp"

namespace pizza_test {
namespace {

// The baking itself is the oven course's table (tests/game/families/OvenCourseTest.cpp).
TEST(PizzaDecoIdx, AMissingOrUnusableRecipeShowsTheFirst) {
    EXPECT_EQ(game::pizzaDecoIdx(nullptr), 1);
    auto data = std::make_shared<game::SavedData>();
    EXPECT_EQ(game::pizzaDecoIdx(data), 1);
    // 3 and 6 pass through, while 0 and 7 fall back to 1; the text "2" is not converted and also
    // gives 1.
    for (const auto& [stored, shown] : std::vector<std::pair<std::any, int>>{
             {std::any(3), 3}, {std::any(6), 6}, {std::any(0), 1}, {std::any(7), 1}, {std::any(std::string("2")), 1}}) {
        (*data)["decoIdx"] = stored;
        EXPECT_EQ(game::pizzaDecoIdx(data), shown);
    }
}

}  // namespace
}  // namespace pizza_test
