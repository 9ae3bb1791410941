#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the pan-fried cod, seasoning: the board rises, the fish drops on
// it, the salt shaker slides in from the right and pours over the fish
// (a ZonePour row from presets::shakerPourRow()), leaves and is taken out of
// the view; the pepper shaker comes in from the right and pours; when it has
// left: stars on the fish, "香煎鳕鱼step1结束", the end.
//
// The shakers follow the finger themselves and tilt to the rotations of the
// hidden markers saltAni and heiHuJiaoAni. The pour zone is the fish's
// rectangle grown and moved up (PourZone::around), taken afresh at every
// move. The rows are saltRow() and pepperRow().
class XueYuTask1 : public SubTaskBase {
public:
    static constexpr int STEP_NOTHING = 0;
    static constexpr int STEP_SALT = 2;
    static constexpr int STEP_HEI_HU_JIAO = 4;
    static constexpr const char* HINT_OWNER = "xueyu1";
    static constexpr const char* START_LABEL = "香煎鳕鱼step1";

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    ZonePourMember saltRow();
    ZonePourMember pepperRow();

    std::shared_ptr<engine::MovieClip> ban, xueYu, salt, heiHuJiao, saltAni, heiHuJiaoAni;
    // The salt's and the pepper's grains on the fish: hidden until their
    // shaker is first touched, then fading in with its pour; they stay.
    std::shared_ptr<engine::MovieClip> d_salt, d_heiHuJiao;
    std::shared_ptr<ZonePour> saltPour, pepperPour;

protected:
    void onDestroy() override;

private:
    ZonePourMember shakerRow(const std::shared_ptr<engine::MovieClip>& shaker,
                             const std::shared_ptr<engine::MovieClip>& tilt, bool hintAtEnable);
    void onFishLanded();
    void onSaltIn();
    void onSaltPoured();
    void onSaltGone();
    void onPepperIn();
    void onPepperPoured();
    void onPepperGone();
};

}  // namespace game
