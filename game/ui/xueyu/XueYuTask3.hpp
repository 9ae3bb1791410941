#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// Step 3 of the pan-fried cod, the sauce: a SauceChoice of black pepper (1),
// chili (2) and mustard (3) sauce over the fish on its plate. At start() the
// plate rises from 1000 px below, fading in, and after 1 s the tray slides in
// from 1000 px to the left ("香煎鳕鱼step3开始" at start()). Every pick writes
// GameData::xueYuType and the chili and mustard flags (the last pick wins).
// Done, shown from the first pick, writes xueYuType again from the plate's
// sauce layer, brings in the coffee cup and then the fork, sends the tray out
// (linear), "香煎鳕鱼step3结束", stars at (950, 500), the end.
//
// The hall shows the served cod's sauce as frame xueYuType of its plate's
// `jiang`, the same numbering as this step's sauce layer.
class XueYuTask3 : public SubTaskBase {
public:
    static constexpr int STEP_READY = 1;
    static constexpr int STEP_DAO = 4;
    static constexpr int STEP_END = 5;
    static constexpr const char* START_LABEL = "香煎鳕鱼step3开始";

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The cod's member row of the sauce family.
    SauceChoiceMember sauceRow();

    std::shared_ptr<engine::MovieClip> diskView, jiang, container, tools, dao, btnDone, coffee, chazi;
    std::shared_ptr<SauceChoice> sauce;

protected:
    void onDestroy() override;

private:
    void onDone();
    // The cup or the fork from 800 px right of its home at alpha 0, home in
    // 0.2 s after `delaySec`.
    void slideHome(const std::shared_ptr<engine::MovieClip>& clip, double delaySec);
};

}  // namespace game
