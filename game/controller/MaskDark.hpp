#pragma once
#include <memory>

#include "game/controller/MaskController.hpp"

namespace game {

// The fade through black: start() fills viewRect with opaque black in the
// overlay at alpha 0 and hides the next view; the overlay fades in over one
// second; then the next view shows, the current view hides (it stays in the
// tree for the listener to remove) and the overlay fades out over one second;
// then "MaskComplete". Two seconds in all, on the tween clock (they go on
// while the game's Ticker is paused).
//
// The overlay takes every touch over the stage while it is laid, alpha 0
// included, so neither view can be touched during the change; layers above the
// views' parent stay above it.
//
// A started change is held by its running fade (as a tween holds its target)
// until it ends, is destroyed or its tweens are killed, so the caller need not
// keep it alive; a killed fade leaves nothing behind.
class MaskDark : public MaskController {
public:
    static constexpr double FADE_SECONDS = 1.0;

    using MaskController::MaskController;

    void start() override;

protected:
    void stopAnimation() override;

private:
    void onDark();
    void onLight();
    std::shared_ptr<MaskDark> self() { return std::static_pointer_cast<MaskDark>(shared_from_this()); }
};

}  // namespace game
