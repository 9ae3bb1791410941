/*
 * Makes dish tasks through a process-wide map from food id to maker function. The map is filled on
 * first use from the DishTable rows that have a bind function; setMaker edits it and resetForTests
 * rebuilds it. bindClasses walks the same rows to register their classes with a library, which the
 * built-in makers draw on when they run.
 */
#include "game/DishFactory.hpp"

#include <map>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/tasks/DishTable.hpp"

namespace game {
namespace {

using Maker = DishFactory::Maker;

Maker fromLibrary(int foodId) {
    // Captures just the id: the class name is looked up and the library touched when the maker
    // runs, not while the map is built.
    return [foodId] {
        return engine::Library::main().create<TaskBase>(DishFactory::taskClassName(foodId));
    };
}

std::map<int, Maker> builtInMakers() {
    std::map<int, Maker> makers;
    for (const auto& dish : DishTable::rows())
        if (dish.bindTask) makers[dish.foodId] = fromLibrary(dish.foodId);
    return makers;
}

std::map<int, Maker>& makers() {
    static std::map<int, Maker> m = builtInMakers();
    return m;
}

}  // namespace

std::string_view DishFactory::taskClassName(int foodId) {
    const auto* dish = DishTable::find(foodId);
    return dish ? dish->taskClass : std::string_view{};
}

bool DishFactory::has(int foodId) { return makers().count(foodId) > 0; }

std::shared_ptr<TaskBase> DishFactory::create(int foodId) {
    auto it = makers().find(foodId);
    // The text tells two cases apart: a row without a maker shows its class name in brackets, an
    // unknown id does not.
    if (it == makers().end()) {
        engine::system::trace("DishFactory: no dish task for food id " + std::to_string(foodId) +
                              (taskClassName(foodId).empty() ? std::string()
                                                             : " (" + std::string(taskClassName(foodId)) + ")") +
                              " in this build");
        return nullptr;
    }
    auto task = it->second();
    // A maker may itself give null, so has() being true does not promise a task.
    if (!task) engine::system::trace("DishFactory: the dish task of food id " + std::to_string(foodId) + " could not be made");
    return task;
}

void DishFactory::bindClasses(engine::Library& library) {
    for (const auto& dish : DishTable::rows())
        if (dish.bindTask) dish.bindTask(library);
}

void DishFactory::setMaker(int foodId, Maker maker) {
    if (maker) makers()[foodId] = std::move(maker);
    else makers().erase(foodId);
}

void DishFactory::resetForTests() { makers() = builtInMakers(); }

}  // namespace game
