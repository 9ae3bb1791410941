/*
 * Runs the caramel transfer on TransferCourse by passing it the clip names, drop point and hint
 * key. Only the pot's slide hint, the way the caramel leaves and the place of the stars are set
 * apart from the base.
 */
#include "game/ui/buding/BuDingStep2.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

BuDingStep2::BuDingStep2(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : TransferCourse(std::move(view), std::move(extraData),
                     {.targetName = "diskView",
                      .vesselName = "bowlView",
                      .dropAt = {1388, 343},
                      .hintKey = "buding2",
                      .hiddenUntilStart = true,
                      .fillEase = Ease::linear()}) {}

ReleaseDropMember BuDingStep2::vesselRow() {
    ReleaseDropMember m = TransferCourse::vesselRow();
    m.hint.from = engine::Point{1638, 791};
    m.hint.to = {873, 561};
    m.hint.delayMs = 1000;
    m.hint.atEnable = true;
    return m;
}

// The caramel slides out of the pot to the left and fades.
void BuDingStep2::pourOut() {
    // Absolute target inside the pot; the move runs from 0.5 s to 1 s after the call.
    tweenTo(bowlContent, 0.5, {{"x", -627}, {"y", 87}, {"alpha", 0}}, TweenOptions().delay(0.5).ease(Ease::linear()));
}

engine::Point BuDingStep2::starsAt() const { return {957, 629}; }

}  // namespace game
