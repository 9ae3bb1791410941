#include "game/DishFactory.hpp"

#include <array>
#include <map>
#include <vector>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"
#include "game/ui/tasks/TaskBuDing.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/ui/tasks/TaskMaco.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "game/ui/tasks/TaskMushroomSoap.hpp"
#include "game/ui/tasks/TaskPizza.hpp"
#include "game/ui/tasks/TaskShaLa.hpp"
#include "game/ui/tasks/TaskXueYu.hpp"
#include "game/ui/tasks/TaskYiMian.hpp"

namespace game {
namespace {

using Maker = DishFactory::Maker;

constexpr std::array<std::string_view, 10> kTaskClasses = {
    "TaskCake",         "TaskMaKaLong", "TaskShaLa",  "TaskPizza", "TaskBeaf",
    "TaskMushroomSoap", "TaskYiMian",   "TaskBuDing", "TaskXueYu", "TaskMaco",
};

// A built dish: its food id and how its class is bound to its symbol.
struct Built {
    int foodId;
    void (*bind)(engine::Library&);
};

// The dishes of this build, one row each: the food id and the dish's bind
// function (which binds its task class to the symbol of its name).
const std::vector<Built>& builtDishes() {
    static const std::vector<Built> built = {
        {1, &TaskCake::bind},
        {2, &TaskMaKaLong::bind},
        {3, &TaskShaLa::bind},
        {4, &TaskPizza::bind},
        {5, &TaskBeaf::bind},
        {8, &TaskBuDing::bind},
        {7, &TaskYiMian::bind},
        {9, &TaskXueYu::bind},
        {6, &TaskMushroomSoap::bind},
        {10, &TaskMaco::bind},
    };
    return built;
}

Maker fromLibrary(int foodId) {
    return [foodId] {
        return engine::Library::main().create<TaskBase>(DishFactory::taskClassName(foodId));
    };
}

std::map<int, Maker> builtInMakers() {
    std::map<int, Maker> makers;
    for (const auto& b : builtDishes()) makers[b.foodId] = fromLibrary(b.foodId);
    return makers;
}

std::map<int, Maker>& makers() {
    static std::map<int, Maker> m = builtInMakers();
    return m;
}

}  // namespace

std::string_view DishFactory::taskClassName(int foodId) {
    if (foodId < kFirstFood || foodId > kLastFood) return {};
    return kTaskClasses[static_cast<std::size_t>(foodId - 1)];
}

bool DishFactory::has(int foodId) { return makers().count(foodId) > 0; }

std::shared_ptr<TaskBase> DishFactory::create(int foodId) {
    auto it = makers().find(foodId);
    if (it == makers().end()) {
        engine::system::trace("DishFactory: no dish task for food id " + std::to_string(foodId) +
                              (taskClassName(foodId).empty() ? std::string()
                                                             : " (" + std::string(taskClassName(foodId)) + ")") +
                              " in this build");
        return nullptr;
    }
    auto task = it->second();
    if (!task) engine::system::trace("DishFactory: the dish task of food id " + std::to_string(foodId) + " could not be made");
    return task;
}

void DishFactory::bindClasses(engine::Library& library) {
    for (const auto& b : builtDishes()) b.bind(library);
}

void DishFactory::setMaker(int foodId, Maker maker) {
    if (maker) makers()[foodId] = std::move(maker);
    else makers().erase(foodId);
}

void DishFactory::resetForTests() { makers() = builtInMakers(); }

}  // namespace game
