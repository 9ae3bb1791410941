#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/StirCount.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 2 of the salad, the mixing: three bowls of chopped ingredients
// (lettuce, onion, tomato; bowlRow, a ReleaseDrop taking any release) are
// emptied into the salad bowl `productView`, whose pieces fall in; salt and
// olive oil are poured (saltRow and oilRow: ZonePours of the row's duration,
// the tool itself in the hand, an endless pour loop); then the spatula stirs
// (stirRow: a StirCount raising `completeView` a step per counted move up to
// the row's threshold); stars over the bowl, "沙拉step2结束", the end. Each
// tool arrives from kEntryDx to the right (the lettuce bowl a moment after
// the set-up, with "沙拉step2开始"). Begins in its set-up.
class ShaLaTask2 : public SubTaskBase {
public:
    static constexpr int STEP_SHENG_CAI = 1;
    static constexpr int STEP_YANG_CONG = 2;
    static constexpr int STEP_FAN_QIE = 3;
    static constexpr int STEP_SALT = 4;
    static constexpr int STEP_GAN_LAN_YOU = 6;
    static constexpr int STEP_JIAO_BAN = 8;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    // The member rows of the salad's mixing.
    ReleaseDropMember bowlRow(const std::shared_ptr<engine::MovieClip>& bowl, engine::Point pourAt);
    ZonePourMember saltRow();
    ZonePourMember oilRow();
    StirCountMember stirRow();

    std::shared_ptr<engine::MovieClip> t_shengCai, t_yangCong, t_fanQie, t_salt, t_ganLanYou, chanZi, productView;
    std::shared_ptr<ReleaseDrop> bowls[3];
    std::shared_ptr<ZonePour> saltPour, oilPour;
    std::shared_ptr<StirCount> stir;

protected:
    void onDestroy() override;

private:
    // The tool shown kEntryDx right of its saved place, sliding back; `then`
    // runs when it is there.
    void arrive(const std::shared_ptr<engine::MovieClip>& tool, double delaySec, engine::tween::Callback then);
    void onBowlArrived(int i);
    void onBowlPoured(int i);
    void onBowlGone(int i);
    void onSaltGone();
    void onOilGone();
    void onStirStart();
    void onStirred();
    SlideHint toolHint();
    std::shared_ptr<engine::MovieClip> layerOf(int i) const;
};

}  // namespace game
