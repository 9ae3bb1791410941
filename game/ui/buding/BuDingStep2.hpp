#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/buding/BuDingTransfer.hpp"

namespace game {

// Step 2 of the caramel pudding, the transfer course (BuDingTransfer): the
// caramel into the mould tray. The tray `diskView` rises, the caramel pot
// `bowlView` follows with the step's slide hint; the pot's caramel slides
// out to the left and fades as the tray's fades in; the stars come at
// STARS_AT. Both stay hidden until start().
class BuDingStep2 : public BuDingTransfer {
public:
    static constexpr engine::Point STARS_AT{957, 629};

    BuDingStep2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);

    ReleaseDropMember potRow() { return dropRow(); }

    // The course's clips by the step's names: the tray and the pot, the
    // caramel in each, the pot's drop.
    std::shared_ptr<engine::MovieClip>& diskView = receiver;
    std::shared_ptr<engine::MovieClip>& bowlView = vessel;
    std::shared_ptr<engine::DisplayObject>& diskContent = receiverContent;
    std::shared_ptr<engine::DisplayObject>& bowlContent = vesselContent;
    std::shared_ptr<ReleaseDrop>& pot = drop;
};

}  // namespace game
