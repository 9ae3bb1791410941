#include "game/ui/tasks/TaskXueYu.hpp"

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the cod is.
const StepRegistry::Add<XueYuTask1> kStep1("ui/xueyu/XueYuTask1");
const StepRegistry::Add<XueYuTask2> kStep2("ui/xueyu/XueYuTask2");
const StepRegistry::Add<XueYuTask3> kStep3("ui/xueyu/XueYuTask3");
}  // namespace

void TaskXueYu::bind(engine::Library& library) { library.bindClass<TaskXueYu>(SYMBOL); }

}  // namespace game
