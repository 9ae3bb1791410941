#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"

namespace game {

// Step 2 of the caramel pudding: the caramel into the mould tray. The tray
// rises into place, the caramel pot slides in after it; the pot is dragged
// and let go anywhere (ReleaseDrop, presets::straightDrop): it flies over the
// tray, its caramel slides out to the left and fades while the tray's caramel
// fades in; when that is done the pot hides, stars over the tray, the end. Silent
// apart from the stars' voice; no analytics.
class BuDingStep2 : public SubTaskBase {
public:
    static constexpr int STEP_ENTRY = 1;
    static constexpr int STEP_DRAG = 2;
    static constexpr int STEP_TRANSFER = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;

    ReleaseDropMember potRow();

    std::shared_ptr<engine::MovieClip> diskView, bowlView;
    // "view" of each: the caramel in the tray and in the pot.
    std::shared_ptr<engine::DisplayObject> diskContent, bowlContent;
    std::shared_ptr<ReleaseDrop> pot;

protected:
    void onDestroy() override;

private:
    void onPotArrived();
    void onReleased();
    void onTransferred();
};

}  // namespace game
