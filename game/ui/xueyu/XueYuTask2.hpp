#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/PanFryCourse.hpp"

namespace game {

// Step 2 of the pan-fried cod, frying, the pan-fried course (PanFryCourse):
// the knob waits a while after start(), the view's children taking no
// touches until then. The fish's cooked layer `c` shows as it fries; its
// `xueYuAni` stays hidden.
class XueYuTask2 : public PanFryCourse {
public:
    static constexpr const char* HINT_OWNER = "xueyuTask2";
    static constexpr const char* MELT_HINT_OWNER = "xueyu2";
    static constexpr engine::Point KNOB_HINT{1311, 941};

    XueYuTask2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    std::shared_ptr<engine::MovieClip> xueYuAni;
    std::shared_ptr<engine::DisplayObject> cooked;

protected:
    void setUpDish() override;
    std::vector<SpatulaFryMember::CookedLayer> cookedLayers() override;
};

}  // namespace game
