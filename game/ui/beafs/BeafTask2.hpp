#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/PanFry.hpp"

namespace game {

// Step 2 of the steak, frying; it begins by itself. After 2 s the stove knob
// waits for a press (StoveSwitch); the press brings in the butter pack,
// which any release drops into the pan (ReleaseDrop); the lump is rubbed
// about the pan until the pool has grown (ButterMelt); the steak falls in,
// the spatula slides in and pushes the steak about until it is fried
// (SpatulaFry); stars at the pool, "牛排step2结束", the end. The four run as
// one PanFry (panFryRow()).
class BeafTask2 : public SubTaskBase {
public:
    static constexpr int STEP_BUTTER = PanFry::BUTTER;
    static constexpr int STEP_RONG_JI_BUTTER = PanFry::MELTING;
    static constexpr int STEP_BEAF = PanFry::FOOD_IN;
    static constexpr int STEP_JIAN_BEAF = PanFry::FRYING;
    static constexpr int STEP_END = PanFry::END;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ReleaseDropMember butterPackRow();
    ButterMeltMember meltRow();
    SpatulaFryMember fryRow();
    PanFryMember panFryRow();

    std::shared_ptr<engine::MovieClip> luZi, switcher, t_butter, butterAni, butterAniButter, butter, hotButter, beaf,
        chanZi;
    std::shared_ptr<engine::DisplayObject> half, full, hit;

    std::shared_ptr<PanFry> panFry;
    // Its four actions.
    std::shared_ptr<StoveSwitch> stove;
    std::shared_ptr<ReleaseDrop> butterPack;
    std::shared_ptr<ButterMelt> melt;
    std::shared_ptr<SpatulaFry> fry;

protected:
    void onDestroy() override;

private:
    void onArm();
    void onFried();
};

}  // namespace game
