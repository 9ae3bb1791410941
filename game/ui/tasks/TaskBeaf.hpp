#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The steak's dish task: STEPS frames, step N's view "step<N>" on
// frame N. Step 1 (BeafTask1, tenderising and seasoning) is built at once and
// started by start(); steps 2 and 3 (BeafTask2 frying, BeafTask3 sauce) are
// built on their frames with the task's savedData as the previous one
// completes and begin by themselves. No steak step reads or writes savedData.
// After the last step the dish ends as every dish does.
class TaskBeaf : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskBeaf";
    static constexpr const char* STEP_PREFIX = "ui/beafs/BeafTask";
    static constexpr int STEPS = 3;

    TaskBeaf() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2}) {}

    // Binds the steak's clip classes to their library symbols; the step
    // classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
