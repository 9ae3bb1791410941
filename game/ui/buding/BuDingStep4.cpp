/*
 * Runs the custard transfer on TransferCourse, with its own way for the jug's content to leave.
 */
#include "game/ui/buding/BuDingStep4.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

BuDingStep4::BuDingStep4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : TransferCourse(
          std::move(view), std::move(extraData),
          {.targetName = "productView", .vesselName = "t_liao", .dropAt = {1344, 514}, .hintKey = "buding4"}) {}

// The custard shrinks away in the jug.
void BuDingStep4::pourOut() {
    // Both axes shrink together, so the custard keeps its shape while it vanishes.
    tweenTo(jugContent, 0.5, {{"scaleX", 0}, {"scaleY", 0}}, TweenOptions().delay(0.5).ease(Ease::linear()));
}

}  // namespace game
