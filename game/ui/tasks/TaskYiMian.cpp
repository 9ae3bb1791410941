/*
 * Registers the spaghetti's step classes by name during static initialisation, and binds the dish
 * clip and the WaterPaoPao clip to their symbols when bind() is called.
 */
#include "game/ui/tasks/TaskYiMian.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/yimian/WaterPaoPao.hpp"
#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/yimian/YiMianTask2.hpp"
#include "game/ui/yimian/YiMianTask3.hpp"
#include "game/ui/yimian/YiMianTask4.hpp"
#include "game/ui/yimian/YiMianTask5.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the spaghetti is.
const StepRegistry::Add<YiMianTask1> kStep1("ui/yimian/YiMianTask1");
const StepRegistry::Add<YiMianTask2> kStep2("ui/yimian/YiMianTask2");
const StepRegistry::Add<YiMianTask3> kStep3("ui/yimian/YiMianTask3");
const StepRegistry::Add<YiMianTask4> kStep4("ui/yimian/YiMianTask4");
const StepRegistry::Add<YiMianTask5> kStep5("ui/yimian/YiMianTask5");
}  // namespace

void TaskYiMian::bind(engine::Library& library) {
    library.bindClass<TaskYiMian>(SYMBOL);
    // The test skips WaterPaoPao when its symbol is already bound in this library, so this call
    // does not bind it twice.
    if (!library.isBound(WaterPaoPao::SYMBOL)) WaterPaoPao::bind(library);
}

}  // namespace game
