#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The caramel pudding's dish task: STEPS frames, step N's view
// "step<N>" on frame N. Step 1 (BuDingStep1, the caramel) is built at once
// and started by start(); steps 2 to STEPS (caramel into the mould tray, the
// custard, the custard into the moulds, baking, the topping) are built on
// their frames with the task's savedData as the previous one completes and
// are started at once. No pudding step reads or writes savedData; the last
// step writes the topping and the chili / mustard flags to GameData. After
// the last step the dish ends as every dish does.
class TaskBuDing : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskBuDing";
    static constexpr const char* STEP_PREFIX = "ui/buding/BuDingStep";
    static constexpr int STEPS = 6;

    TaskBuDing()
        : TaskBase(Chain{
              .stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2, .startLaterSteps = true}) {}

    // Binds the pudding's clip classes (TaskBuDing, BuDingDecoList) to their
    // library symbols; the step classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
