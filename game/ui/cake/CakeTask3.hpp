#pragma once
#include <memory>

#include "game/ui/families/OvenCourse.hpp"

namespace game {

// Step 3 of the cake, baking (the OvenCourse): the tin "cake" rises into
// view, is dragged anywhere and slides into the oven; the door closes
// silently; a tap on the switch bakes it with a spoken count while the baked
// cake fades in; the step ends as soon as the time is up, with the stars at
// the height the tin rose to. "蛋糕step3开始" / "蛋糕step3结束". It begins by
// itself.
class CakeTask3 : public OvenCourse {
public:
    CakeTask3(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    OvenBakeMember trayRow() override;

    std::shared_ptr<engine::MovieClip>& cake = tray;
    std::shared_ptr<engine::DisplayObject> bakedLayer;

protected:
    void prepareTray() override;
    engine::Point starsAt() const override;
};

}  // namespace game
