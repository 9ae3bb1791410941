#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The pizza's dish task: STEPS frames, step N's view "step<N>" on
// frame N over the background "bg". Step 1 (PizzaTask1) is built at once,
// without shared data, and started by start(); steps 2 to STEPS (PizzaTask2 ..
// PizzaTask6) are built on their frames with savedData as the previous one
// completes and begin by themselves. The shared data holds PIZZA_DECO_IDX
// (PizzaDecoIdx.hpp), the topping recipe drawn by step 3 and shown by steps
// 4 to 6.
class TaskPizza : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskPizza";
    static constexpr const char* STEP_PREFIX = "ui/pizza/PizzaTask";
    static constexpr int STEPS = 6;

    TaskPizza() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2}) {}

    // Binds the pizza's clip classes to their library symbols; the step
    // classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
