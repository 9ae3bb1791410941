#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/vo/Constant.hpp"
#include "game/vo/IngredientIds.hpp"

namespace game {

// What the game knows of one dish as data: its ids, names, the plates'
// frame, its recipe, its place in the collection and the clip library file
// of its steps. How the dish is cooked and served (its task class and the
// serving of its plate) is wired in DishTable (game/ui/tasks).
struct DishRow {
    static constexpr int INGREDIENTS = 3;
    using Recipe = std::array<int, INGREDIENTS>;

    int foodId = 0;
    // The food string id (Constant::FOOD_...): the key of the recipes.
    std::string_view food{};
    // The file of the clip library folder that holds the dish task's symbol
    // and its steps' clips (the game loads every file of the folder; a test
    // kitchen loads only the dishes it cooks).
    std::string_view clips{};
    std::string_view english{};
    std::string_view chinese{};
    // The frame of the plates' content (and of the hall's plate art) that
    // shows this dish.
    int plateFrame = 0;
    // The ingredients to find (IngredientIds), in the order the recipe lists them.
    Recipe ingredients{};
    // The dish's place (1, 2, ...) in the collection overlay's list of
    // recipes not yet collected (GameData::ungotRecipes).
    int collectionPlace = 0;
};

// Every dish, by food id (1, 2, ... in row order). Whatever counts or lists
// the dishes (the recipe-order store, the collection, the book's order, the
// plates' empty frame, the waiter's voices) reads these rows or is checked
// against them where its own constant is kept, when that file compiles.
class DishData {
public:
    DishData() = delete;

    using Row = DishRow;
    using Recipe = DishRow::Recipe;
    static constexpr int INGREDIENTS = DishRow::INGREDIENTS;

private:
    using I = IngredientIds;
    using C = Constant;

public:
    // clang-format off
    static constexpr std::array<Row, 10> ROWS{{
        {.foodId = 1,  .food = C::FOOD_CAKE,          .clips = "cake.json",     .english = "cake",
         .chinese = "蛋糕",     .plateFrame = 1,  .ingredients = {I::SC_SUGAR, I::SC_EGG, I::SC_MILK},
         .collectionPlace = 1},
        {.foodId = 2,  .food = C::FOOD_MA_KA_LONG,    .clips = "makalong.json", .english = "macarons",
         .chinese = "马卡龙",   .plateFrame = 2,  .ingredients = {I::SC_SUGAR, I::SC_XING_REN_FEN, I::SC_EGG},
         .collectionPlace = 2},
        {.foodId = 3,  .food = C::FOOD_SHALA,         .clips = "shala.json",    .english = "salad",
         .chinese = "沙拉",     .plateFrame = 3,  .ingredients = {I::SC_FAN_QIE, I::SC_YANG_CONG, I::SC_SHENG_CAI},
         .collectionPlace = 3},
        {.foodId = 4,  .food = C::FOOD_PIZZA,         .clips = "pizza.json",    .english = "pizza",
         .chinese = "披萨",     .plateFrame = 4,  .ingredients = {I::SC_MIAN_FEN, I::SC_GAN_LAN_YOU, I::SC_CHEESE},
         .collectionPlace = 8},
        {.foodId = 5,  .food = C::FOOD_BEAF,          .clips = "beaf.json",     .english = "steak",
         .chinese = "牛排",     .plateFrame = 5,  .ingredients = {I::SC_BEAF, I::SC_SALT, I::SC_TIAO_LIAO},
         .collectionPlace = 4},
        {.foodId = 6,  .food = C::FOOD_MUSHROOM_SOAP, .clips = "mushroom.json", .english = "mushroom soup",
         .chinese = "蘑菇汤",   .plateFrame = 6,  .ingredients = {I::SC_CREAM, I::SC_MO_GU, I::SC_MIAN_FEN},
         .collectionPlace = 5},
        {.foodId = 7,  .food = C::FOOD_YI_MIAN,       .clips = "yimian.json",   .english = "spaghetti",
         .chinese = "意面",     .plateFrame = 7,  .ingredients = {I::SC_FAN_QIE, I::SC_PEI_GEN, I::SC_YI_MIAN},
         .collectionPlace = 6},
        {.foodId = 8,  .food = C::FOOD_BU_DING,       .clips = "buding.json",   .english = "caramel pudding",
         .chinese = "焦糖布丁", .plateFrame = 8,  .ingredients = {I::SC_EGG, I::SC_SUGAR, I::SC_MILK},
         .collectionPlace = 7},
        {.foodId = 9,  .food = C::FOOD_XUE_YU,        .clips = "xueyu.json",    .english = "pan-fried cod",
         .chinese = "香煎鳕鱼", .plateFrame = 9,  .ingredients = {I::SC_XUE_YU, I::SC_TIAO_LIAO, I::SC_SALT},
         .collectionPlace = 9},
        {.foodId = 10, .food = C::FOOD_MACO,          .clips = "maco.json",     .english = "wrap",
         .chinese = "墨西哥卷", .plateFrame = 10, .ingredients = {I::SC_YU_MI_BING, I::SC_BEAF, I::SC_GAN_LAN_YOU},
         .collectionPlace = 10},
    }};
    // clang-format on

    static constexpr std::size_t COUNT = ROWS.size();

    // The row of a food id, or of a food string id; null when there is none.
    static constexpr const Row* find(int foodId) {
        if (foodId < 1 || foodId > static_cast<int>(COUNT)) return nullptr;
        return &ROWS[static_cast<std::size_t>(foodId - 1)];
    }
    static constexpr const Row* find(std::string_view food) {
        for (const Row& r : ROWS)
            if (r.food == food) return &r;
        return nullptr;
    }

    // Whether `ids` holds every food id of the rows exactly once (for the
    // fixed orders kept elsewhere, checked where they are kept).
    template <typename Ids>
    static constexpr bool holdsEachFoodIdOnce(const Ids& ids) {
        if (ids.size() != COUNT) return false;
        for (const Row& r : ROWS)
            if (std::count(ids.begin(), ids.end(), r.foodId) != 1) return false;
        return true;
    }

    // The food ids in the collection overlay's order (by collectionPlace).
    static std::vector<int> inCollectionOrder() {
        std::vector<int> ids(COUNT);
        for (const Row& r : ROWS) ids[static_cast<std::size_t>(r.collectionPlace - 1)] = r.foodId;
        return ids;
    }
};

// Food ids run 1, 2, ... in row order, so a food id is its row's place; the
// collection places are 1 to the number of dishes, each once.
namespace dish_data_checks {
constexpr bool foodIdsInOrder() {
    for (std::size_t i = 0; i < DishData::COUNT; ++i)
        if (DishData::ROWS[i].foodId != static_cast<int>(i) + 1) return false;
    return true;
}
constexpr bool collectionPlacesAreOneToCount() {
    std::array<int, DishData::COUNT> places{};
    for (std::size_t i = 0; i < DishData::COUNT; ++i) places[i] = DishData::ROWS[i].collectionPlace;
    return DishData::holdsEachFoodIdOnce(places);
}
}  // namespace dish_data_checks
static_assert(dish_data_checks::foodIdsInOrder(), "food ids run 1, 2, ... in row order");
static_assert(dish_data_checks::collectionPlacesAreOneToCount(),
              "each dish needs its own collectionPlace, 1 to the number of dishes");

}  // namespace game
