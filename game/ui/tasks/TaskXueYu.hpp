#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The pan-fried cod's dish task: STEPS frames, step N's view "step<N>" on
// frame N. Step 1 (XueYuTask1, seasoning) is built at once without shared data
// and started by start(); steps 2 (XueYuTask2, frying) and 3 (XueYuTask3, the
// sauce) are built on their frames with savedData, which neither reads, as the
// previous one completes, and are started at once. Step 3 writes
// GameData::xueYuType and the chili / mustard flags that the hall shows and
// reacts to. After the last step the dish ends as every dish does.
class TaskXueYu : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskXueYu";
    static constexpr const char* STEP_PREFIX = "ui/xueyu/XueYuTask";
    static constexpr int STEPS = 3;

    TaskXueYu()
        : TaskBase(Chain{
              .stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2, .startLaterSteps = true}) {}

    // Binds the cod's clip classes to their library symbols; the step classes
    // are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
