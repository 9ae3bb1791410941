#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/PanFry.hpp"

namespace game {

// Step 2 of the pan-fried cod, frying. One second after start() the stove
// knob waits for a press (StoveSwitch, "香煎鳕鱼step2"); the press brings in
// the butter pack, which any release drops into the pan (ReleaseDrop to
// butterAni, whose butter slides into the pan); the lump is rubbed about the
// pan until the pool has grown to 0.8 (ButterMelt); the fish falls in, the
// spatula slides in from the right and pushes the fish about until its
// cooked layer `c` shows fully (SpatulaFry, progress 100); stars at the pool,
// "香煎鳕鱼step2结束", the end. The four run as one PanFry (panFryRow()).
class XueYuTask2 : public SubTaskBase {
public:
    static constexpr int STEP_BUTTER = PanFry::BUTTER;
    static constexpr int STEP_RONG_JI_BUTTER = PanFry::MELTING;
    static constexpr int STEP_BEAF = PanFry::FOOD_IN;
    static constexpr int STEP_JIAN_BEAF = PanFry::FRYING;
    static constexpr int STEP_END = PanFry::END;
    static constexpr const char* HINT_OWNER = "xueyuTask2";
    static constexpr const char* MELT_HINT_OWNER = "xueyu2";
    static constexpr engine::Point KNOB_HINT{1311, 941};

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    StoveSwitchMember switchRow();
    ReleaseDropMember butterPackRow();
    ButterMeltMember meltRow();
    SpatulaFryMember fryRow();
    PanFryMember panFryRow();

    std::shared_ptr<engine::MovieClip> switcher, t_butter, butterAni, butterAniButter, butter, hotButter, xueYu,
        xueYuAni, chanZi;
    std::shared_ptr<engine::DisplayObject> cooked, hitMc;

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
