#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/ChopCourse.hpp"

namespace game {

// Step 1 of the spaghetti, the chopping course (ChopCourse) of the tomato, the
// onion, the bacon and the carrot. Built with the tomato off to the right
// and transparent; start() logs "意面step1开始", slides it in and asks once
// for the board hint of owner "shala1" (presets::boardHint()); the family's
// cut count finishes an ingredient, with stars; after the carrot, "意面step1结束"
// and the step's end. `step` names the ingredient on the board.
class YiMianTask1 : public ChopCourse {
public:
    static constexpr int STEP_FAN_QIE = 1;
    static constexpr int STEP_YANG_CONG = 2;
    static constexpr int STEP_PEI_GEN = 3;
    static constexpr int STEP_HU_LUO_BO = 4;

    YiMianTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    void setup() override;

    std::shared_ptr<engine::MovieClip> fanQie, yangCong, peiGen, huLuoBo;

protected:
    void adjustRow(CutterChopMember& m) override;
};

}  // namespace game
