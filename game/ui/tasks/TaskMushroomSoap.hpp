#pragma once
#include "engine/library/Library.hpp"
#include "game/ui/base/TaskBase.hpp"

namespace game {

// The mushroom soup's dish task: STEPS frames, step N's view "step<N>" on
// frame N. Step 1 (MushroomTask1, chopping) is built at once without shared
// data and started by start(); steps 2 (MushroomTask2, the pot) and 3
// (MushroomTask3, seasoning) are built on their frames with savedData, which
// neither reads, as the previous one completes, and begin by themselves.
// MushroomTask4 is registered too and never built. After the last step the
// dish ends as every dish does. The soup's results for the hall's plate:
// GameData::soapType and hasLaJiao (step 3).
class TaskMushroomSoap : public TaskBase {
public:
    static constexpr const char* SYMBOL = "TaskMushroomSoap";
    static constexpr const char* STEP_PREFIX = "ui/mushroom/MushroomTask";
    static constexpr int STEPS = 3;

    TaskMushroomSoap() : TaskBase(Chain{.stepClassPrefix = STEP_PREFIX, .stepCount = STEPS, .passDataFrom = 2}) {}

    // Binds the soup's clip classes to their library symbols; the step
    // classes are registered by this file.
    static void bind(engine::Library& library);
};

}  // namespace game
