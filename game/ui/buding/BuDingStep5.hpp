#pragma once
#include <memory>

#include "game/ui/families/OvenCourse.hpp"

namespace game {

// Step 5 of the caramel pudding, baking (the OvenCourse); it begins by itself
// when built. The tray of filled moulds rises from below, any drag and
// release sends it into the oven, the door closes with its sound, the switch
// starts the spoken countdown while the unbaked custard cross-fades into the
// baked one; when the tray is out: stars, the end. "焦糖step5开始" /
// "焦糖step5结束".
class BuDingStep5 : public OvenCourse {
public:
    BuDingStep5(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    OvenBakeMember trayRow() override;
    // The step follows the oven's phase.
    void tick(const TickInfo& info) override;

    std::shared_ptr<engine::MovieClip>& objs = tray;
    // Children of objs: the unbaked and the baked custard.
    std::shared_ptr<engine::DisplayObject> beforeView, afterView;

protected:
    void prepareTray() override;
};

}  // namespace game
