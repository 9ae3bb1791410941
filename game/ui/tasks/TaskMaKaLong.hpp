#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The macaron's dish task: STEPS frames, step N's view "step<N>" on frame N
// over the background "bg". Every step, step 1 included, gets the dish's
// shared data: step 2 writes COLOR_IDX (the colouring, 1..6) that the later
// steps show, step 5 writes JIANG_LIAO (the three fillings) for step 6. Step 1
// is started by start(); steps 2 to STEPS begin by themselves when built.
class TaskMaKaLong : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskMaKaLong";
    static constexpr const char* STEP_PREFIX = "ui/makalong/MaKaLongTask";
    static constexpr int STEPS = 6;
    // savedData keys.
    static constexpr const char* COLOR_IDX = "colorIdx";
    static constexpr const char* JIANG_LIAO = "jiangliao";

    TaskMaKaLong() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 1}) {}

    // Binds the macaron's clip classes to their library symbols; the step
    // classes are registered by this file.
    static void bind(engine::Library& library);

    // The colouring held by the shared data; 1 where there is none (a step
    // built on its own).
    static int colorOf(const std::shared_ptr<SavedData>& data);
};

}  // namespace game
