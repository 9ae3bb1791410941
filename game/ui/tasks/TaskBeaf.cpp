#include "game/ui/tasks/TaskBeaf.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/beafs/BeafTask3.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the steak is.
const StepRegistry::Add<BeafTask1> kStep1("ui/beafs/BeafTask1");
const StepRegistry::Add<BeafTask2> kStep2("ui/beafs/BeafTask2");
const StepRegistry::Add<BeafTask3> kStep3("ui/beafs/BeafTask3");
}  // namespace

void TaskBeaf::bind(engine::Library& library) { library.bindClass<TaskBeaf>(SYMBOL); }

}  // namespace game
