#include "game/ui/tasks/TaskMaco.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/macos/MacoTask1.hpp"
#include "game/ui/macos/MacoTask2.hpp"
#include "game/ui/macos/MacoTask3.hpp"
#include "game/ui/macos/MacoTask4.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the wrap is.
const StepRegistry::Add<MacoTask1> kStep1("ui/macos/MacoTask1");
const StepRegistry::Add<MacoTask2> kStep2("ui/macos/MacoTask2");
const StepRegistry::Add<MacoTask3> kStep3("ui/macos/MacoTask3");
const StepRegistry::Add<MacoTask4> kStep4("ui/macos/MacoTask4");
}  // namespace

void TaskMaco::bind(engine::Library& library) { library.bindClass<TaskMaco>(SYMBOL); }

}  // namespace game
