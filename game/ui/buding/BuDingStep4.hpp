#pragma once
#include <memory>

#include "game/ui/families/TransferCourse.hpp"

namespace game {

// Step 4 of the caramel pudding: the custard into the moulds. The moulds
// rise into place and the custard jug slides in after them; the jug is
// dragged and let go anywhere (ReleaseDrop, presets::straightDrop): it flies
// over the moulds, its custard shrinks away while the moulds' custard fades
// in; when that is done the jug hides, stars where the moulds stand, the end.
// The TransferCourse.
class BuDingStep4 : public TransferCourse {
public:
    BuDingStep4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    // No hint of its own: a grab only clears a slide hint of this step's key.
    ReleaseDropMember jugRow() { return vesselRow(); }

    std::shared_ptr<engine::MovieClip>& productView = target;
    std::shared_ptr<engine::MovieClip>& t_liao = vessel;
    // "view" of each: the custard in the moulds and in the jug.
    std::shared_ptr<engine::DisplayObject>& mouldContent = targetContent;
    std::shared_ptr<engine::DisplayObject>& jugContent = vesselContent;
    std::shared_ptr<ReleaseDrop>& jug = drop;

protected:
    void pourOut() override;
};

}  // namespace game
