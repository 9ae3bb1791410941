#pragma once
#include <memory>

#include "game/ui/families/OvenCourse.hpp"

namespace game {

// Step 4 of the pizza, baking (the OvenCourse): the tray `objs` rises from
// below while it fades in; dragged and let go it slides into the oven, the
// door closes with its sound and the switch waits. While it bakes the crust
// `mian` browns and the toppings `liao` swell to full size. When the tray is
// out: stars at the tray, the end. "披萨step4开始" / "披萨step4结束".
class PizzaTask4 : public OvenCourse {
public:
    PizzaTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    OvenBakeMember trayRow() override;
    
    std::shared_ptr<engine::MovieClip>& objs = tray;
    std::shared_ptr<engine::DisplayObject> liao, mian;

protected:
    void prepareTray() override;
};

}  // namespace game
