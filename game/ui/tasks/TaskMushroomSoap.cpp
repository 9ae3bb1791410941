#include "game/ui/tasks/TaskMushroomSoap.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/ui/mushroom/MushroomTask4.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the soup is.
const StepRegistry::Add<MushroomTask1> kStep1("ui/mushroom/MushroomTask1");
const StepRegistry::Add<MushroomTask2> kStep2("ui/mushroom/MushroomTask2");
const StepRegistry::Add<MushroomTask3> kStep3("ui/mushroom/MushroomTask3");
const StepRegistry::Add<MushroomTask4> kStep4("ui/mushroom/MushroomTask4");
}  // namespace

void TaskMushroomSoap::bind(engine::Library& library) { library.bindClass<TaskMushroomSoap>(SYMBOL); }

}  // namespace game
