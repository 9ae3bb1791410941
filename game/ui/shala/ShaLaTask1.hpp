#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"

namespace game {

// Step 1 of the salad, the chopping: a CutterChop of the tomato, the onion
// and the lettuce. Built with the tomato 800 px right of its place and
// transparent; start() slides it in (0.5 s) and asks for the slide hint
// (580, 480) to (1302, 480) after 1000 ms, owner "shala1"; five cut events
// finish an ingredient (stars at (900, 500)); after the lettuce,
// "沙拉step1结束" and the step's end.
class ShaLaTask1 : public SubTaskBase {
public:
    static constexpr int STEP_FAN_QIE = 1;
    static constexpr int STEP_YANG_CONG = 2;
    static constexpr int STEP_SHENG_CAI = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    // The salad's member row of the chopping family.
    CutterChopMember chopRow();

    std::shared_ptr<engine::MovieClip> fanQie, yangCong, shengCai;
    std::shared_ptr<CutterChop> chop;

protected:
    void onDestroy() override;

private:
    void onIngredientDone();
    void onChopped();
};

}  // namespace game
