#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// Step 3 of the steak, the sauce: a SauceChoice of black pepper (1), chili
// (2) and mustard (3) sauce over the fried steak on its plate; every pick
// writes GameData::beafType and the chili and mustard flags. The plate
// rises and then the tool row slides in ("牛排step3开始"); Done ends the step
// with stars and "牛排step3结束". Begins in its set-up. Its values:
// sauceRow(), from presets::sauceOnPlate().
class BeafTask3 : public SubTaskBase {
public:
    static constexpr int STEP_SELECT = 1;
    static constexpr int STEP_DAO = 2;
    static constexpr int STEP_END = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    // The steak's member row of the sauce family.
    SauceChoiceMember sauceRow();

    std::shared_ptr<engine::MovieClip> plante, jiangliao, container, dao, tools, btnDone;
    std::shared_ptr<SauceChoice> sauce;

protected:
    void onDestroy() override;

private:
    void onDone();
};

}  // namespace game
