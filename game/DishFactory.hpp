#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Library;
}

namespace game {

class TaskBase;

// Builds the dish task of a food id: the task class of the dish's row in
// DishTable, bound to the library symbol of its own name and made from the
// main library, so the new task shows its first step's frame and builds its
// first step at once.
//
// A food id without a row, or whose row has no bind function, has no entry:
// create() traces one line and gives null, and the game loop goes back to the
// hall instead of hanging.
class DishFactory {
public:
    using Maker = std::function<std::shared_ptr<TaskBase>()>;

    DishFactory() = delete;

    // The task class (and library symbol) of a food id; empty without a row.
    static std::string_view taskClassName(int foodId);
    // A task can be made for the food id.
    static bool has(int foodId);
    // A new task of the food id, or null (traced) when there is none.
    static std::shared_ptr<TaskBase> create(int foodId);
    // Binds every task class of the build to its symbol.
    static void bindClasses(engine::Library& library);

    // Replaces how the task of a food id is made (a test's own dish); a null
    // maker takes the entry away.
    static void setMaker(int foodId, Maker maker);
    // Back to the built-in table. Tests only.
    static void resetForTests();
};

}  // namespace game
