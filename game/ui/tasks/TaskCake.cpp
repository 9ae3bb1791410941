#include "game/ui/tasks/TaskCake.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/cake/CakeDecos.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/ui/cake/CakeTask2.hpp"
#include "game/ui/cake/CakeTask3.hpp"
#include "game/ui/cake/CakeTask4.hpp"
#include "game/ui/cake/DecoCake.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the cake is.
const StepRegistry::Add<CakeTask1> kStep1("ui/cake/CakeTask1");
const StepRegistry::Add<CakeTask2> kStep2("ui/cake/CakeTask2");
const StepRegistry::Add<CakeTask3> kStep3("ui/cake/CakeTask3");
const StepRegistry::Add<CakeTask4> kStep4("ui/cake/CakeTask4");
}  // namespace

void TaskCake::bind(engine::Library& library) {
    library.bindClass<TaskCake>(SYMBOL);
    library.bindClass<DecoCake>(DecoCake::SYMBOL);
    library.bindClass<CakeDecos>(CakeDecos::SYMBOL);
}

}  // namespace game
