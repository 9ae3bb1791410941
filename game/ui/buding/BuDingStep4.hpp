#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/buding/BuDingTransfer.hpp"

namespace game {

// Step 4 of the caramel pudding, the transfer course (BuDingTransfer): the
// custard into the moulds. The moulds `productView` rise, the custard jug
// `t_liao` follows (no slide hint of its own); the jug's custard shrinks away
// as the moulds' fades in; the stars come where the moulds stand. Both wait
// out of sight, still visible, from set-up on.
class BuDingStep4 : public BuDingTransfer {
public:
    BuDingStep4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    ReleaseDropMember jugRow() { return dropRow(); }

    // The course's clips by the step's names: the moulds and the jug, the
    // custard in each, the jug's drop.
    std::shared_ptr<engine::MovieClip>& productView = receiver;
    std::shared_ptr<engine::MovieClip>& t_liao = vessel;
    std::shared_ptr<engine::DisplayObject>& mouldContent = receiverContent;
    std::shared_ptr<engine::DisplayObject>& jugContent = vesselContent;
    std::shared_ptr<ReleaseDrop>& jug = drop;
};

}  // namespace game
