#include "game/ui/tasks/TaskMaKaLong.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the macaron is.
const StepRegistry::Add<MaKaLongTask1> kStep1("ui/makalong/MaKaLongTask1");
}  // namespace

void TaskMaKaLong::bind(engine::Library& library) { library.bindClass<TaskMaKaLong>(SYMBOL); }

}  // namespace game
