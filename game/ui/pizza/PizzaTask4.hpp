#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/OvenBake.hpp"

namespace game {

// Step 4 of the pizza, baking (an OvenBake): the tray `objs` rises from
// 1600 px below while it fades in, "披萨step4开始"; dragged and let go it
// slides into the oven at (822, 572), the door closes with "fx_kaoxiangmen"
// and the switch waits (click hint at (1445, 592) after 1000 ms). Five
// seconds of baking: the crust `mian` browns (alpha a) and the toppings
// `liao` swell from 0.95 to full size (0.95 + 0.05 a), a = 1 - t / 5000.
// When the tray is out (y 674): stars at the tray, "披萨step4结束", the end.
class PizzaTask4 : public SubTaskBase {
public:
    static constexpr int STEP_IDLE = 1;
    static constexpr int STEP_FIRE = 2;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    OvenBakeMember trayRow();

    std::shared_ptr<engine::MovieClip> objs, doorOpen, doorClose, lightAni, switcher;
    std::shared_ptr<engine::TextField> timeTxt;
    std::shared_ptr<engine::DisplayObject> liao, mian;
    std::shared_ptr<OvenBake> oven;

protected:
    void onDestroy() override;

private:
    void onBaked();
};

}  // namespace game
