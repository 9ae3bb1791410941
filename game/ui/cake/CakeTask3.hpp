#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/OvenBake.hpp"

namespace game {

// Step 3 of the cake: the tin rises into view (OvenBake), is dragged anywhere
// and slides into the oven at (840, 513); the door closes; a tap on the
// switch bakes it for five seconds with a spoken count while the baked cake
// fades in; at zero the oven opens, the tin comes out to y 670 and the step
// ends at once: stars at (tin x, 946), "蛋糕step3结束". It begins by itself.
class CakeTask3 : public SubTaskBase {
public:
    static constexpr int STEP_IDLE = OvenBake::STEP_IDLE;
    static constexpr int STEP_FIRE = OvenBake::STEP_FIRE;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    // The member row of the cake tin.
    OvenBakeMember trayRow();

    std::shared_ptr<engine::MovieClip> cake, doorOpen, doorClose, lightAni, switcher;
    std::shared_ptr<engine::TextField> timeTxt;
    std::shared_ptr<engine::DisplayObject> bakedLayer;
    std::shared_ptr<OvenBake> oven;

protected:
    void onDestroy() override;

private:
    void onTrayUp();
    void onBaked();
};

}  // namespace game
