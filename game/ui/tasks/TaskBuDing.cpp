#include "game/ui/tasks/TaskBuDing.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/buding/BuDingDecoList.hpp"
#include "game/ui/buding/BuDingStep1.hpp"
#include "game/ui/buding/BuDingStep2.hpp"
#include "game/ui/buding/BuDingStep3.hpp"
#include "game/ui/buding/BuDingStep4.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/ui/buding/BuDingStep6.hpp"
#include "game/ui/yimian/WaterPaoPao.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the pudding is.
const StepRegistry::Add<BuDingStep1> kStep1("ui/buding/BuDingStep1");
const StepRegistry::Add<BuDingStep2> kStep2("ui/buding/BuDingStep2");
const StepRegistry::Add<BuDingStep3> kStep3("ui/buding/BuDingStep3");
const StepRegistry::Add<BuDingStep4> kStep4("ui/buding/BuDingStep4");
const StepRegistry::Add<BuDingStep5> kStep5("ui/buding/BuDingStep5");
const StepRegistry::Add<BuDingStep6> kStep6("ui/buding/BuDingStep6");
}  // namespace

void TaskBuDing::bind(engine::Library& library) {
    library.bindClass<TaskBuDing>(SYMBOL);
    library.bindClass<BuDingDecoList>(BuDingDecoList::SYMBOL);
    // The caramel's pot boils with the spaghetti's bubbles; either dish binds them.
    if (!library.isBound(WaterPaoPao::SYMBOL)) WaterPaoPao::bind(library);
}

}  // namespace game
