#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ZonePour.hpp"

namespace game {

// Step 1 of the steak, tenderising and seasoning: the board and the steak
// come in, the steak takes five blows of the meat hammer (each leaves a flash
// that fades and the hammer's print that stays), stars; then the salt shaker
// and the pepper shaker (ZonePour rows from presets::shakerPourRow(), over
// the steak) come in from the right and leave again, each fading its grains
// in on the steak as it pours (d_salt, d_heiHuJiao stay); stars,
// "牛排step1结束", the end.
//
// The shakers follow the finger themselves; the pour zone is the steak's
// bounds moved up. The rows are saltRow() and pepperRow().
class BeafTask1 : public SubTaskBase {
public:
    static constexpr int STEP_NOTHING = 0;
    static constexpr int STEP_BEAF = 1;
    static constexpr int STEP_SALT = 2;
    static constexpr int STEP_HEI_HU_JIAO = 4;
    static constexpr int HITS = 5;
    static constexpr const char* HINT_OWNER = "beaf1";
    static constexpr const char* MARK_CLASS = "TPL_BEAF_MARK";
    static constexpr const char* DENT_CLASS = "TPL_BEAF_DENT";
    static constexpr engine::Point FIRST_TAP_HINT{914, 564};
    static constexpr engine::Point TAP_HINT{914, 464};
    // Where the hammer hangs from the tap point.
    static constexpr engine::Point HAMMER_OFFSET{457, 105};

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    ZonePourMember saltRow();
    ZonePourMember pepperRow();

    int hitCount = 0;
    std::shared_ptr<engine::MovieClip> ban, beaf, hammer, mark, markLayer, salt, saltAni, heiHuJiao, heiHuJiaoAni,
        d_salt, d_heiHuJiao;
    // The blows' fading flashes inside markLayer, and below them their
    // lasting dents.
    std::shared_ptr<engine::MovieClip> holder, dents;
    std::shared_ptr<ZonePour> saltPour, pepperPour;
    // Whether the steak takes a tap now (off during a blow).
    bool takesTaps() const { return takesTaps_; }

protected:
    void onDestroy() override;

private:
    ZonePourMember shakerRow(const std::shared_ptr<engine::MovieClip>& shaker,
                             const std::shared_ptr<engine::MovieClip>& tilt, bool hintAtEnable);
    void onSteakLanded();
    void onSteakDown(engine::PointerEvent& e);
    void onSwingEnd();
    void onHammerFaded();
    // The shaker off to the right of its place, shown and sliding home in phase
    // `phase`; its pour is enabled when it is there.
    void arrive(const std::shared_ptr<engine::MovieClip>& shaker, int phase, std::shared_ptr<ZonePour> pour);
    void onSaltPoured();
    void onSaltGone();
    void onPepperPoured();
    void onPepperGone();

    engine::Point tapPt_;
    bool takesTaps_ = false;
};

}  // namespace game
