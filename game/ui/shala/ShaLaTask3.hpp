#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// Step 3 of the salad, the dressing: a SauceChoice of salad dressing (1),
// chili (2) and mustard (3) over the bowl; every pick writes
// GameData::shala_jiangliao and the chili and mustard flags. The tool row
// comes in from the left after a wait ("沙拉step3开始"); Done ends the step
// with stars and "沙拉step3结束". Begins in its set-up. The dressing is the
// sauce family's defaults.
class ShaLaTask3 : public SubTaskBase {
public:
    static constexpr int STEP_SELECT = 1;
    static constexpr int STEP_DAO = 2;
    static constexpr int STEP_STOP = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    // The salad's member row of the sauce family.
    SauceChoiceMember sauceRow();

    std::shared_ptr<engine::MovieClip> bowl, jiang, bottle, tools, btnDone;
    std::shared_ptr<SauceChoice> sauce;

protected:
    void onDestroy() override;

private:
    void onDone();
};

}  // namespace game
