#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// Step 4 of the wrap, the sauce, and the dish's result: a SauceChoice of
// black pepper (1), chili (2) and mustard (3) sauce over the two filled
// wraps. start() logs "墨西哥卷Step4开始"; the plate rises from 1000 px below
// and fades in (0.5 s) and the tray of bottles comes from 1000 px to the left
// after 1 s, fading in. Every pick writes GameData::macoType and the chili
// and mustard flags (the last pick wins); Done writes macoType again from
// the sauce layer's frame, slides the coffee cup in, shows stars at
// (950, 500), logs "墨西哥卷step4结束" and ends the step.
//
// `step`: 1 before the first pick, STEP_DAO while a bottle is held, STEP_END
// otherwise.
class MacoTask4 : public SubTaskBase {
public:
    static constexpr int STEP_DAO = 4;
    static constexpr int STEP_END = 5;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The wrap's member row of the sauce family.
    SauceChoiceMember sauceRow();

    std::shared_ptr<engine::MovieClip> diskView, jiang, container, tools, dao, btnDone, coffee;
    std::shared_ptr<SauceChoice> sauce;

protected:
    void onDestroy() override;

private:
    void followSauce();
    void onDone();
};

}  // namespace game
