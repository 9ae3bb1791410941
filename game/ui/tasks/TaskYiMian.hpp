#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The spaghetti's dish task: STEPS frames and one more, step N's view
// "step<N>" on frame N. Step 1 (YiMianTask1, the chopping) is built at once
// without the shared data and started by start(); steps 2 to STEPS (YiMianTask2
// boiling the pasta, YiMianTask3 the sauté, YiMianTask4 the meat sauce and
// the sauce choice) are built on their frames with the shared data as the
// previous one completes and started at once. No spaghetti step reads or
// writes the shared data. Frame 5 and YiMianTask5 are never reached. After
// the last step the dish ends as every dish does.
class TaskYiMian : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskYiMian";
    static constexpr const char* STEP_PREFIX = "ui/yimian/YiMianTask";
    static constexpr int STEPS = 4;

    TaskYiMian()
        : TaskBase(Chain{
              .stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2, .startLaterSteps = true}) {}

    // Binds the spaghetti's dish task and clip classes to their library
    // symbols; the step classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
