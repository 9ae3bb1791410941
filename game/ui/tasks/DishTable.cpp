/*
 * Holds the fixed table that ties each dish's id to its task class, its bind function and the way
 * its finished plate is shown in the hall and in the eating scene. Simple dishes name clips on the
 * plate and the GameData field whose value each one shows; the cake and the macarons use a hook
 * function instead. The table is built at compile time and checked there against DishData, so
 * lookups are plain indexing with no set-up call needed.
 */
#include "game/ui/tasks/DishTable.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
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
#include "game/vo/GameData.hpp"

namespace game {
namespace {

using D = GameData;
using Row = DishTable::Row;

// A plate that shows one result field on one clip of the dish.
constexpr DishTable::Serving shows(std::array<std::string_view, 3> path, const int* frame) {
    // Keeps the address of the result field, not its value: the row can then be a compile-time
    // constant while the player's choice is still read when a plate is served. Shorter paths leave
    // the remaining names empty, so {"jiang"} fills one of three.
    return {.parts = {{{path, frame}}}};
}

// clang-format off
constexpr auto kRows = std::to_array<Row>({
    {.foodId = 1, .taskClass = TaskCake::SYMBOL, .bindTask = &TaskCake::bind,
     .plateDish = "cake",
     .hall = {.hook = &cakeOnHallPlate},
     .eat = {.hook = &cakeOnEatingPlate}},
    {.foodId = 2, .taskClass = TaskMaKaLong::SYMBOL, .bindTask = &TaskMaKaLong::bind,
     .plateDish = "mkl",
     .hall = {.hook = &serveMacarons},
     .eat = {.hook = &serveMacaronsAsListed}},
    {.foodId = 3, .taskClass = TaskShaLa::SYMBOL, .bindTask = &TaskShaLa::bind,
     .plateDish = "shala",
     .hall = shows({"jiang"}, &D::shala_jiangliao),
     .eat = shows({"content", "jiang"}, &D::shala_jiangliao)},
    {.foodId = 4, .taskClass = TaskPizza::SYMBOL, .bindTask = &TaskPizza::bind,
     .plateDish = "pizza",
     .hall = {.parts = {{{{"jiang"}, &D::pizzaJiang}, {{"decos"}, &D::pizzaType}}}},
     .eat = {.parts = {{{{"jiang"}, &D::pizzaJiang}, {{"content"}, &D::pizzaType}}}}},
    {.foodId = 5, .taskClass = TaskBeaf::SYMBOL, .bindTask = &TaskBeaf::bind,
     .plateDish = "beaf",
     .hall = shows({"jiangliao"}, &D::beafType),
     .eat = shows({"content", "jiang"}, &D::beafType)},
    {.foodId = 6, .taskClass = TaskMushroomSoap::SYMBOL, .bindTask = &TaskMushroomSoap::bind,
     .plateDish = "soap",
     .hall = shows({"tiaoliao"}, &D::soapType),
     .eat = shows({"content", "liao"}, &D::soapType)},
    {.foodId = 7, .taskClass = TaskYiMian::SYMBOL, .bindTask = &TaskYiMian::bind,
     .plateDish = "yimian",
     .hall = shows({"jiang"}, &D::yimianType),
     .eat = {.parts = {{{{"content", "jiang"}, &D::yimianType}}}, .wipe = "maskView", .wiped = "content"}},
    {.foodId = 8, .taskClass = TaskBuDing::SYMBOL, .bindTask = &TaskBuDing::bind,
     .plateDish = "buding",
     .hall = shows({"decos"}, &D::budingType),
     .eat = shows({"content", "decos"}, &D::budingType)},
    {.foodId = 9, .taskClass = TaskXueYu::SYMBOL, .bindTask = &TaskXueYu::bind,
     .plateDish = "xueYu",
     .hall = shows({"jiang"}, &D::xueYuType),
     .eat = shows({"content", "jiang"}, &D::xueYuType)},
    {.foodId = 10, .taskClass = TaskMaco::SYMBOL, .bindTask = &TaskMaco::bind,
     .plateDish = "maco",
     .hall = shows({"jiang"}, &D::macoType),
     .eat = {.parts = {{{{"content", "juan1", "jiang"}, &D::macoType},
                        {{"content", "juan2", "jiang"}, &D::macoType}}}}},
});
// clang-format on

// A row of wiring for each data row, in the data's order.
constexpr bool oneRowPerDish() {
    // Comes first because the loop uses this table's index on DishData::ROWS as well, which needs
    // equal lengths.
    if (kRows.size() != DishData::COUNT) return false;
    // Compares position by position, so swapping the salad and pizza rows in one table alone is
    // caught even though the counts agree.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].foodId != DishData::ROWS[i].foodId) return false;
    return true;
}
// A dish added to one table alone stops the build here instead of failing while the game runs.
static_assert(oneRowPerDish(), "each DishData row needs its DishTable row, in the same order");

}  // namespace

// The span points into constant static storage, so it stays valid for the whole run and copies
// nothing.
std::span<const Row> DishTable::rows() { return kRows; }

const Row* DishTable::find(int foodId) {
    // Rejects ids outside the table before the subtraction: with ten rows, 0 and 11 both give
    // null, which callers must expect.
    if (foodId < 1 || foodId > static_cast<int>(kRows.size())) return nullptr;
    // Relies on ids counting up from 1 without gaps: id 4 reads index 3, the pizza. A new row must
    // therefore have an id one above its index.
    return &kRows[static_cast<std::size_t>(foodId - 1)];
}

}  // namespace game
