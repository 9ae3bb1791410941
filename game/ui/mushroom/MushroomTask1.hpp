#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"

namespace game {

// Step 1 of the mushroom soup, the chopping: a CutterChop of three mushrooms
// cut one after the other. Built with the first mushroom 1900 px right of its
// place; start() sends "马蘑菇汤step1开始" and slides it back after 1 s
// (0.5 s, back-out 1.5). Five splits finish a mushroom (stars at (900, 500));
// the slide hint (714, 548) to (1104, 548), owner "mushroom1", shows 1000 ms
// after the first has arrived and 3000 ms after the others; any finger's
// moves and release count for the running swipe. After the third mushroom
// the star trail stops, "马蘑菇汤step1结束" and the step's end.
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
