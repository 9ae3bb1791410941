/*
 * Holds one constant row per dish and answers lookups by food id, by food string and by collection
 * place. The rows are checked while compiling: static_asserts compare them with one another and
 * with numbers kept by the hall, the recipe book, the collection and the waiter, so a row that
 * breaks a rule stops the build. find(int) and inCollectionOrder index arrays straight from row
 * values and lean on those checks. The rows themselves stay constant at run time; they point at
 * GameData fields, whose values change as dishes are cooked.
 */
#include "game/ui/tasks/DishTable.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "game/controller/Rabbit.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/ReceipView.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/ui/cake/serveCake.hpp"
#include "game/ui/serveMacarons.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"
#include "game/ui/tasks/TaskBuDing.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "game/ui/tasks/TaskMaco.hpp"
#include "game/ui/tasks/TaskMushroomSoap.hpp"
#include "game/ui/tasks/TaskPizza.hpp"
#include "game/ui/tasks/TaskShaLa.hpp"
#include "game/ui/tasks/TaskXueYu.hpp"
#include "game/ui/tasks/TaskYiMian.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

using X = XuanShiCai;
using D = GameData;
using Row = DishTable::Row;

// A plate that shows one result field on one clip of the dish.
constexpr DishTable::Serving shows(std::array<std::string_view, 3> path, const int* frame) {
    // Fills only the first of the two parts; the second keeps a null frame, and hook, wipe and
    // wiped keep their empty defaults. A path with fewer than three names leaves the trailing ones
    // empty.
    return {.parts = {{{path, frame}}}};
}

// A new dish goes at the end with the next food id, because the position in the array follows the
// id. The frame columns hold addresses of GameData fields, not values, which lets the table be
// constexpr and still follow a result written later, such as shala_jiangliao. Two parts may share
// one field: the wrap's juan1 and juan2 both show macoType. The designated initialisers must keep
// the order in which Row declares its fields.
constexpr auto kRows = std::to_array<Row>({
    {.foodId = 1, .food = Constant::FOOD_CAKE, .taskClass = TaskCake::SYMBOL, .bindTask = &TaskCake::bind,
     .clips = "cake.json", .english = "cake", .chinese = "蛋糕", .plateFrame = 1,
     .ingredients = {X::SC_SUGAR, X::SC_EGG, X::SC_MILK},
     .collectionPlace = 1,
     .plateDish = "cake",
     .hall = {.hook = &cakeOnHallPlate},
     .eat = {.hook = &cakeOnEatingPlate}},
    {.foodId = 2, .food = Constant::FOOD_MA_KA_LONG, .taskClass = TaskMaKaLong::SYMBOL,
     .bindTask = &TaskMaKaLong::bind,
     .clips = "makalong.json", .english = "macarons", .chinese = "马卡龙", .plateFrame = 2,
     .ingredients = {X::SC_SUGAR, X::SC_XING_REN_FEN, X::SC_EGG},
     .collectionPlace = 2,
     .plateDish = "mkl",
     .hall = {.hook = &serveMacarons},
     .eat = {.hook = &serveMacaronsAsListed}},
    {.foodId = 3, .food = Constant::FOOD_SHALA, .taskClass = TaskShaLa::SYMBOL, .bindTask = &TaskShaLa::bind,
     .clips = "shala.json", .english = "salad", .chinese = "沙拉", .plateFrame = 3,
     .ingredients = {X::SC_FAN_QIE, X::SC_YANG_CONG, X::SC_SHENG_CAI},
     .collectionPlace = 3,
     .plateDish = "shala",
     .hall = shows({"jiang"}, &D::shala_jiangliao),
     .eat = shows({"content", "jiang"}, &D::shala_jiangliao)},
    {.foodId = 4, .food = Constant::FOOD_PIZZA, .taskClass = TaskPizza::SYMBOL, .bindTask = &TaskPizza::bind,
     .clips = "pizza.json", .english = "pizza", .chinese = "披萨", .plateFrame = 4,
     .ingredients = {X::SC_MIAN_FEN, X::SC_GAN_LAN_YOU, X::SC_CHEESE},
     .collectionPlace = 8,
     .plateDish = "pizza",
     .hall = {.parts = {{{{"jiang"}, &D::pizzaJiang}, {{"decos"}, &D::pizzaType}}}},
     .eat = {.parts = {{{{"jiang"}, &D::pizzaJiang}, {{"content"}, &D::pizzaType}}}}},
    {.foodId = 5, .food = Constant::FOOD_BEAF, .taskClass = TaskBeaf::SYMBOL, .bindTask = &TaskBeaf::bind,
     .clips = "beaf.json", .english = "steak", .chinese = "牛排", .plateFrame = 5,
     .ingredients = {X::SC_BEAF, X::SC_SALT, X::SC_TIAO_LIAO},
     .collectionPlace = 4,
     .plateDish = "beaf",
     .hall = shows({"jiangliao"}, &D::beafType),
     .eat = shows({"content", "jiang"}, &D::beafType)},
    {.foodId = 6, .food = Constant::FOOD_MUSHROOM_SOAP, .taskClass = TaskMushroomSoap::SYMBOL,
     .bindTask = &TaskMushroomSoap::bind,
     .clips = "mushroom.json", .english = "mushroom soup", .chinese = "蘑菇汤", .plateFrame = 6,
     .ingredients = {X::SC_CREAM, X::SC_MO_GU, X::SC_MIAN_FEN},
     .collectionPlace = 5,
     .plateDish = "soap",
     .hall = shows({"tiaoliao"}, &D::soapType),
     .eat = shows({"content", "liao"}, &D::soapType)},
    {.foodId = 7, .food = Constant::FOOD_YI_MIAN, .taskClass = TaskYiMian::SYMBOL,
     .bindTask = &TaskYiMian::bind, .clips = "yimian.json", .english = "spaghetti", .chinese = "意面", .plateFrame = 7,
     .ingredients = {X::SC_FAN_QIE, X::SC_PEI_GEN, X::SC_YI_MIAN},
     .collectionPlace = 6,
     .plateDish = "yimian",
     .hall = shows({"jiang"}, &D::yimianType),
     .eat = {.parts = {{{{"content", "jiang"}, &D::yimianType}}}, .wipe = "maskView", .wiped = "content"}},
    {.foodId = 8, .food = Constant::FOOD_BU_DING, .taskClass = TaskBuDing::SYMBOL,
     .bindTask = &TaskBuDing::bind,
     .clips = "buding.json", .english = "caramel pudding", .chinese = "焦糖布丁", .plateFrame = 8,
     .ingredients = {X::SC_EGG, X::SC_SUGAR, X::SC_MILK},
     .collectionPlace = 7,
     .plateDish = "buding",
     .hall = shows({"decos"}, &D::budingType),
     .eat = shows({"content", "decos"}, &D::budingType)},
    {.foodId = 9, .food = Constant::FOOD_XUE_YU, .taskClass = TaskXueYu::SYMBOL, .bindTask = &TaskXueYu::bind,
     .clips = "xueyu.json", .english = "pan-fried cod", .chinese = "香煎鳕鱼", .plateFrame = 9,
     .ingredients = {X::SC_XUE_YU, X::SC_TIAO_LIAO, X::SC_SALT},
     .collectionPlace = 9,
     .plateDish = "xueYu",
     .hall = shows({"jiang"}, &D::xueYuType),
     .eat = shows({"content", "jiang"}, &D::xueYuType)},
    {.foodId = 10, .food = Constant::FOOD_MACO, .taskClass = TaskMaco::SYMBOL, .bindTask = &TaskMaco::bind,
     .clips = "maco.json", .english = "wrap", .chinese = "墨西哥卷", .plateFrame = 10,
     .ingredients = {X::SC_YU_MI_BING, X::SC_BEAF, X::SC_GAN_LAN_YOU},
     .collectionPlace = 10,
     .plateDish = "maco",
     .hall = shows({"jiang"}, &D::macoType),
     .eat = {.parts = {{{{"content", "juan1", "jiang"}, &D::macoType},
                        {{"content", "juan2", "jiang"}, &D::macoType}}}}},
});

// Food ids run 1, 2, ... in row order, so a food id is its row's place.
constexpr bool foodIdsInOrder() {
    // Index 2 must hold food id 3; a skipped, repeated or swapped id fails at the first row out of
    // step.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].foodId != static_cast<int>(i) + 1) return false;
    return true;
}
// find(int) turns a food id into an index without searching, which is right only while this holds.
static_assert(foodIdsInOrder());

// Whether `ids` holds every food id of the rows exactly once.
template <typename Ids>
constexpr bool eachFoodIdOnce(const Ids& ids) {
    // With equal sizes, one match per row also rules out foreign ids: ten entries that hold ten
    // different food ids once each have no room for another.
    if (ids.size() != kRows.size()) return false;
    for (const Row& r : kRows)
        if (std::count(ids.begin(), ids.end(), r.foodId) != 1) return false;
    return true;
}

// The places are copied into a plain array so that std::count can look for each number from 1 to
// the row count. There are as many places as numbers, so finding each number once leaves no place
// missing, repeated or out of range.
constexpr bool collectionPlacesAreOneToCount() {
    std::array<int, kRows.size()> places{};
    for (std::size_t i = 0; i < kRows.size(); ++i) places[i] = kRows[i].collectionPlace;
    for (std::size_t p = 1; p <= kRows.size(); ++p)
        if (std::count(places.begin(), places.end(), static_cast<int>(p)) != 1) return false;
    return true;
}

// Dishes and the empty plate share one run of frame numbers, so a dish on the empty frame could
// not be told from no dish.
constexpr bool noPlateShowsTheEmptyFrame() {
    return std::none_of(kRows.begin(), kRows.end(), [](const Row& r) { return r.plateFrame == Hall::EMPTY_PLATE; });
}

// The dormant waiter confirms a food id above Rabbit::PER_CUSTOMER_DISHES
// with "sd_rabbit_confirm_<food>", and the others per customer as
// "sd_rabbit_confirm_<customer><food>": a food id must not spell one of those.
constexpr bool confirmationVoicesAreDistinct() {
    for (const Row& r : kRows) {
        // Splits the id the way a customer and food pair would be spelt: 11 gives customer 1, food
        // 1, and both voices would end in "11". Id 10 gives food 0, which no per-customer dish
        // uses, so it passes; ids below 10 give customer 0 and pass too.
        const int customer = r.foodId / 10, food = r.foodId % 10;
        if (r.foodId > Rabbit::PER_CUSTOMER_DISHES && customer >= 1 && customer <= Constant::PET_ZHANG_YU &&
            food >= 1 && food <= Rabbit::PER_CUSTOMER_DISHES)
            return false;
    }
    return true;
}

// What is fixed outside the rows (a fixed order, the frames of shared clips,
// voice ids) fails here, at the row, when a dish is added without it.
static_assert(collectionPlacesAreOneToCount(), "each dish needs its own collectionPlace, 1 to the number of dishes");
static_assert(eachFoodIdOnce(ReceipView::dataArr),
              "each dish needs its place in the book's order ReceipView::dataArr (and its book pages' frames)");
static_assert(noPlateShowsTheEmptyFrame(),
              "a dish's plateFrame is Hall::EMPTY_PLATE: the plates' empty frame moves after the last dish");
// With ten dishes the offset must be at least 10: the smallest shifted number is then 11, just
// past the last food id.
static_assert(static_cast<int>(kRows.size()) <= Collections::NOT_COLLECTED,
              "a not-collected recipe number (food id + Collections::NOT_COLLECTED) reads as a food id");
static_assert(confirmationVoicesAreDistinct(),
              "the waiter's confirmation voice of this food id is a customer's (Rabbit::confirmVoice)");

}  // namespace

std::vector<int> DishTable::inCollectionOrder() {
    std::vector<int> ids(kRows.size());
    // Places count from 1 and slots from 0: pizza, food id 4 at place 8, lands in slot 7. The
    // whole list comes out as 1, 2, 3, 5, 6, 7, 8, 4, 9, 10. The place check above ensures that
    // each slot is written once and none lies outside the vector.
    for (const Row& r : kRows) ids[static_cast<std::size_t>(r.collectionPlace - 1)] = r.foodId;
    return ids;
}

// The span views the static table, so it and pointers to its rows stay valid for the whole run.
std::span<const Row> DishTable::rows() { return kRows; }

const Row* DishTable::find(int foodId) {
    // Zero, negative ids and ids past the last row give null, so callers can pass a number that
    // names no dish.
    if (foodId < 1 || foodId > static_cast<int>(kRows.size())) return nullptr;
    return &kRows[static_cast<std::size_t>(foodId - 1)];
}

const Row* DishTable::find(std::string_view food) {
    // Compares the text of the string ids row by row, and the first match wins.
    auto it = std::find_if(kRows.begin(), kRows.end(), [food](const Row& r) { return r.food == food; });
    return it == kRows.end() ? nullptr : &*it;
}

}  // namespace game
