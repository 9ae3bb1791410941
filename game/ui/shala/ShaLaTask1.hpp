#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/ChopCourse.hpp"

namespace game {

// Step 1 of the salad, the chopping course (ChopCourse) of the tomato, the onion
// and the lettuce. Built with the tomato off to the right and transparent;
// start() slides it in and asks for the board hint of owner "shala1"
// (presets::boardHint()); the family's cut count finishes an ingredient,
// with stars; after the lettuce, "沙拉step1结束" and the step's end. The
// salad's chopping is the family's defaults.
class ShaLaTask1 : public ChopCourse {
public:
    static constexpr int STEP_FAN_QIE = 1;
    static constexpr int STEP_YANG_CONG = 2;
    static constexpr int STEP_SHENG_CAI = 3;

    ShaLaTask1(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    void setup() override;

    std::shared_ptr<engine::MovieClip> fanQie, yangCong, shengCai;
};

}  // namespace game
