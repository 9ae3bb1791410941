#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/OvenBake.hpp"

namespace game {

// Step 5 of the caramel pudding, baking; it begins by itself when built. The
// tray of filled moulds rises from 1600 px below (after 1 s), any drag and
// release sends it into the oven (OvenBake), the door closes with
// "fx_kaoxiangmen", the switch starts five seconds of spoken countdown while
// the unbaked custard cross-fades into the baked one; the tray comes out to
// y 779, and there: stars, "焦糖step5结束", the end.
class BuDingStep5 : public SubTaskBase {
public:
    static constexpr int STEP_IDLE = OvenBake::STEP_IDLE;
    static constexpr int STEP_FIRE = OvenBake::STEP_FIRE;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    OvenBakeMember trayRow();

    std::shared_ptr<engine::MovieClip> objs, doorOpen, doorClose, lightAni, switcher;
    std::shared_ptr<engine::TextField> timeTxt;
    // Children of objs: the unbaked and the baked custard.
    std::shared_ptr<engine::DisplayObject> beforeView, afterView;
    std::shared_ptr<OvenBake> oven;

protected:
    void onDestroy() override;

private:
    void onTrayUp();
    void onFire();
    void onTrayOut();
};

}  // namespace game
