#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The salad's dish task: STEPS frames, step N's view "step<N>" on frame N.
// Step 1 (ShaLaTask1, the chopping) is built at once without the shared data
// and started by start(); steps 2 and 3 (ShaLaTask2, the mixing, and
// ShaLaTask3, the dressing) are built on their frames with the shared data as
// the previous one completes and begin by themselves. After the last step the
// dish ends as every dish does.
class TaskShaLa : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskShaLa";
    static constexpr const char* STEP_PREFIX = "ui/shala/ShaLaTask";
    static constexpr int STEPS = 3;

    TaskShaLa() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2}) {}

    // Binds the salad's dish task to its library symbol; the step classes
    // are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
