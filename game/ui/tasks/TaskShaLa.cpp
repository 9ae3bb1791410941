#include "game/ui/tasks/TaskShaLa.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"

namespace game {

namespace {
const StepRegistry::Add<ShaLaTask1> kStep1("ui/shala/ShaLaTask1");
}  // namespace

void TaskShaLa::bind(engine::Library& library) { library.bindClass<TaskShaLa>(SYMBOL); }

}  // namespace game
