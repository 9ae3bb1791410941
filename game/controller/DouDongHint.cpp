/*
 * Counts a delay down on Ticker ticks and then hands the view to an endless scale tween. A tick
 * acts only while waiting_ is set and view_ is held; stop clears both.
 */
#include "game/controller/DouDongHint.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/core/Ticker.hpp"

namespace game {

std::shared_ptr<DouDongHint> DouDongHint::create(std::shared_ptr<engine::DisplayObject> view, int delay, double) {
    auto hint = std::make_shared<DouDongHint>(Key{}, std::move(view), delay);
    Ticker::getInstance().addListener(&DouDongHint::onTick, hint);
    return hint;
}

DouDongHint::DouDongHint(Key, std::shared_ptr<engine::DisplayObject> view, int delay)
    : view_(std::move(view)), delay_(delay) {}

void DouDongHint::onTick(const TickInfo& info) {
    if (!waiting_ || !view_) return;
    // Example: a delay of 100 with dt 40 leaves 60, 20, then -20, so the pulse starts on the third
    // tick.
    delay_ -= static_cast<std::int64_t>(info.dt);
    if (delay_ > 0) return;
    waiting_ = false;
    Ticker::getInstance().removeListener(&DouDongHint::onTick, shared_from_this());
    engine::tween::to(view_, PULSE_SEC, {{"scaleX", PULSE_SCALE}, {"scaleY", PULSE_SCALE}},
                      engine::tween::TweenOptions().repeat(-1).yoyo());
}

void DouDongHint::stop() {
    if (!view_) return;
    waiting_ = false;
    Ticker::getInstance().removeListener(&DouDongHint::onTick, shared_from_this());
    // The tween is killed before the scale is reset, or it would write over the 1.
    engine::tween::killTweensOf(view_);
    view_->setScaleX(1);
    view_->setScaleY(1);
    view_.reset();
}

}  // namespace game
