/*
 * Ties the pizza's six step classes and its clips to the names they are looked up by: the steps
 * enter the registry during static initialisation, while the clip symbols are bound when bind() is
 * called with a library.
 */
#include "game/ui/tasks/TaskPizza.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the pizza is.
const StepRegistry::Add<PizzaTask1> kStep1("ui/pizza/PizzaTask1");
// The key must equal STEP_PREFIX followed by the step number, here "ui/pizza/PizzaTask" and 2.
const StepRegistry::Add<PizzaTask2> kStep2("ui/pizza/PizzaTask2");
const StepRegistry::Add<PizzaTask3> kStep3("ui/pizza/PizzaTask3");
const StepRegistry::Add<PizzaTask4> kStep4("ui/pizza/PizzaTask4");
const StepRegistry::Add<PizzaTask5> kStep5("ui/pizza/PizzaTask5");
const StepRegistry::Add<PizzaTask6> kStep6("ui/pizza/PizzaTask6");
}  // namespace

void TaskPizza::bind(engine::Library& library) {
    library.bindClass<TaskPizza>(SYMBOL);
    library.bindClass<DecoList>(DecoList::SYMBOL);
}

}  // namespace game
