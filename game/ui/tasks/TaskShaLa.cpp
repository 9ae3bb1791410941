/*
 * Registers the salad's three step classes by name during static initialisation and, when bind()
 * is called, binds the dish clip to its library symbol.
 */
#include "game/ui/tasks/TaskShaLa.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"

namespace game {

namespace {
const StepRegistry::Add<ShaLaTask1> kStep1("ui/shala/ShaLaTask1");
const StepRegistry::Add<ShaLaTask2> kStep2("ui/shala/ShaLaTask2");
const StepRegistry::Add<ShaLaTask3> kStep3("ui/shala/ShaLaTask3");
}  // namespace

void TaskShaLa::bind(engine::Library& library) { library.bindClass<TaskShaLa>(SYMBOL); }

}  // namespace game
