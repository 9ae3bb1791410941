#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// Step 3 of the wrap, the filling: four ReleaseDrops of one tray of bowls
// (the tray's frame is the phase: STEP_BEAF .. STEP_CHEESE). The plate with
// the two open tortillas rises and the tray slides in from the right; it is
// dragged itself and any release flies it to DROP_AT (bowlRow). There the
// bowl's `content` hides and the phase's filling spots (spotsOf) show in
// both tortillas, every piece tumbling from above onto its editor place and
// rotation; then the tray leaves to the right fading out (the row's exit)
// and the next bowl slides in. After the cheese bowl has left: stars at the
// plate and the step's end.
class MacoTask3 : public SubTaskBase {
public:
    static constexpr int STEP_BEAF = 1;
    static constexpr int STEP_FAN_QIE = 2;
    static constexpr int STEP_SHENG_CAI = 3;
    static constexpr int STEP_CHEESE = 4;
    // Where the tray flies at the release (view coordinates).
    static constexpr engine::Point DROP_AT{1151, 14};

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    // The member row of the current bowl.
    ReleaseDropMember bowlRow();
    // The names of the filling spots that the bowl of `phase` fills.
    static std::vector<const char*> spotsOf(int phase);

    std::shared_ptr<engine::MovieClip> tools, diskView, juan1, juan2;
    // The current bowl's drop (a new one per bowl).
    std::shared_ptr<ReleaseDrop> drop;

protected:
    void onDestroy() override;

private:
    void enableBowl();
    void onBowlArrived();
    void onBowlGone();
    void fillSpot(engine::DisplayObjectContainer& spot);
    void showContent(bool shown);
};

}  // namespace game
