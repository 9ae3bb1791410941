#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/ChopCourse.hpp"

namespace game {

// Step 2 of the wrap, the chopping course (ChopCourse) of the beef, the tomato, the
// lettuce and the cheese, in that order, all on the board at their editor
// place. start() logs "墨西哥卷step2开始" and slides the beef in; the board
// hint of owner "macostep2" (presets::boardHint()) is asked for once. The
// family's cut count finishes an ingredient, with stars; after the cheese,
// "墨西哥卷Step2结束" and the step's end. `step` names the ingredient on the
// board.
class MacoTask2 : public ChopCourse {
public:
    static constexpr int STEP_BEAF = 1;
    static constexpr int STEP_FAN_QIE = 2;
    static constexpr int STEP_SHENG_CAI = 3;
    static constexpr int STEP_CHEESE = 4;

    MacoTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    void setup() override;

    std::shared_ptr<engine::MovieClip> beaf, fanQie, shengCai, cheese;
};

}  // namespace game
