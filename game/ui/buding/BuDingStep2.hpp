#pragma once
#include <memory>

#include "game/ui/families/TransferCourse.hpp"

namespace game {

// Step 2 of the caramel pudding: the caramel into the mould tray. The tray
// rises into place, the caramel pot slides in after it; the pot is dragged
// and let go anywhere (ReleaseDrop, presets::straightDrop): it flies over the
// tray, its caramel slides out to the left and fades while the tray's caramel
// fades in; when that is done the pot hides, stars over the tray, the end.
// The TransferCourse, with the pot's own slide hint.
class BuDingStep2 : public TransferCourse {
public:
    BuDingStep2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    ReleaseDropMember vesselRow() override;
    ReleaseDropMember potRow() { return vesselRow(); }

    std::shared_ptr<engine::MovieClip>& diskView = target;
    std::shared_ptr<engine::MovieClip>& bowlView = vessel;
    // "view" of each: the caramel in the tray and in the pot.
    std::shared_ptr<engine::DisplayObject>& diskContent = targetContent;
    std::shared_ptr<engine::DisplayObject>& bowlContent = vesselContent;
    std::shared_ptr<ReleaseDrop>& pot = drop;

protected:
    void pourOut() override;
    engine::Point starsAt() const override;
};

}  // namespace game
