#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"

namespace game {

// Step 1 of the mushroom soup, the chopping: a CutterChop of three mushrooms
// cut one after the other. Built with the first mushroom far right of its
// place; start() sends "马蘑菇汤step1开始" and slides it back after a wait.
// The family's cut count finishes a mushroom, with stars; the soup's own
// slide hint (owner "mushroom1") shows after the first has arrived and again,
// later, after the others; any finger's moves and release count for the
// running swipe. After the third mushroom the star trail stops,
// "马蘑菇汤step1结束" and the step's end. Its values: chopRow().
class MushroomTask1 : public SubTaskBase {
public:
    static constexpr int STEP_1 = 1;
    static constexpr int STEP_2 = 2;
    static constexpr int STEP_3 = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    // The soup's member row of the chopping family.
    CutterChopMember chopRow();

    std::shared_ptr<engine::MovieClip> mushroom1, mushroom2, mushroom3;
    std::shared_ptr<CutterChop> chop;

protected:
    void onDestroy() override;
};

}  // namespace game
