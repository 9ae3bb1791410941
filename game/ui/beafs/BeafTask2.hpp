#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/PanFryCourse.hpp"

namespace game {

// Step 2 of the steak, frying, the pan-fried course (PanFryCourse); it
// begins by itself: the knob waits a while after set-up, the view taking no
// touches until then. The knob sits in the stove `luZi`; the steak's
// `half` and `full` layers brown it in turn.
class BeafTask2 : public PanFryCourse {
public:
    static constexpr engine::Point KNOB_HINT{1298, 927};

    BeafTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    std::shared_ptr<engine::MovieClip> luZi;
    std::shared_ptr<engine::DisplayObject> half, full;

protected:
    void setUpDish() override;
    std::vector<SpatulaFryMember::CookedLayer> cookedLayers() override;
};

}  // namespace game
