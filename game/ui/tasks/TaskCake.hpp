#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The cake's dish task: STEPS frames, step N's view "step<N>" on frame N over
// the background "bg" (whose "hua" leaves at the end of the last step). Step 1
// (CakeTask1) is built at once and started by start(); steps 2 to STEPS
// (CakeTask2 .. CakeTask4) are built on their frames as the previous one
// completes and begin by themselves. Nothing passes between the steps (the
// task's savedData stays empty). After the last step the dish ends as every
// dish does (interstitial offer, "fx_task_complete", celebration, completion).
class TaskCake : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskCake";
    static constexpr const char* STEP_PREFIX = "ui/cake/CakeTask";
    static constexpr int STEPS = 4;

    TaskCake() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS}) {}

    // Binds the cake's clip classes (TaskCake, DecoCake, CakeDecos) to their
    // library symbols; the step classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
