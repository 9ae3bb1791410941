#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The wrap's dish task: STEPS frames, step N's view "step<N>" on frame N. Step
// 1 (MacoTask1, oil and tortillas) is built at once without the shared data
// and started by start(); steps 2 to STEPS (MacoTask2 chopping, MacoTask3
// filling, MacoTask4 sauce) are built on their frames with the shared data as
// the previous one completes and are started at once. No wrap step reads or
// writes the shared data. After the last step the dish ends as every dish
// does; step 4's sauce is the dish's result (GameData::macoType).
class TaskMaco : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskMaco";
    static constexpr const char* STEP_PREFIX = "ui/macos/MacoTask";
    static constexpr int STEPS = 4;

    TaskMaco()
        : TaskBase(Chain{
              .stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2, .startLaterSteps = true}) {}

    // Binds the wrap's dish task to its library symbol; the step classes are
    // registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
