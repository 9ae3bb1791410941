/*
 * Turns pointer events on a clip into changes of its x or y. A press notes point and time and
 * hooks move and release; each move shifts the clip and measures a speed; the release starts a
 * tween back to a bound or joins the Ticker, where checkScroll() uses up the last measured speed.
 * listening_ and inertia_ mirror those registrations, so each is added and removed once. Points
 * are compared in the parent's space, where the clip's x and y live.
 */
#include "game/controller/SlideCtrller.hpp"

#include <cmath>
#include <limits>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/core/Ticker.hpp"
#include "game/support/getTimer.hpp"
#include "game/support/StepInput.hpp"

namespace game {

double SlideCtrller::moveSpeed(double d, std::uint32_t dtMs) {
    // Units per millisecond: 12 units in 16 ms give 0.75.
    if (dtMs > 0) return d / dtMs;
    if (d == 0 || std::isnan(d)) return std::numeric_limits<double>::quiet_NaN();
    return std::copysign(std::numeric_limits<double>::infinity(), d);
}

bool SlideCtrller::inertiaStep(double& value, double& speed, double dtMs, double minVal, double maxVal, double sign) {
    // A speed of 0 leaves the value where it is and fails the minimum at the end, so the inertia
    // stops on this tick.
    if (std::isnan(speed)) speed = 0;
    double v = value + sign * speed * dtMs;
    if (std::isnan(v)) v = value;  // an infinite speed over a 0 ms tick: no step yet
    // An infinite speed reaches a bound on the first tick longer than 0 ms and is clamped there.
    if (v <= minVal) {
        value = minVal;
        return false;
    }
    if (v >= maxVal) {
        value = maxVal;
        return false;
    }
    value = v;
    // The decay is per tick, whatever dtMs is. From value 100 and speed 2, a 16 ms tick gives 132
    // and speed 1.4, which is 1400 units per second, so it goes on; without a bound the 15th tick
    // falls below 10 and ends it.
    speed *= DECAY;
    return std::abs(speed) * 1000 >= MIN_SPEED_PER_SEC;
}

std::shared_ptr<SlideCtrller> SlideCtrller::create(std::shared_ptr<engine::DisplayObject> view, std::string direction,
                                                   double initVal, double minVal, double maxVal) {
    auto c = std::make_shared<SlideCtrller>(Key{}, std::move(view), std::move(direction), initVal, minVal, maxVal);
    // Registered here because the listener needs a shared_ptr to the object, which does not exist
    // yet inside the constructor.
    if (c->view_) MouseTouch::addEventListener(*c->view_, "mouseDown", &SlideCtrller::onDown, c);
    return c;
}

SlideCtrller::SlideCtrller(Key, std::shared_ptr<engine::DisplayObject> view, std::string direction, double initVal,
                           double minVal, double maxVal)
    : view_(std::move(view)), direction_(std::move(direction)), initVal_(initVal), minVal_(minVal), maxVal_(maxVal) {
    if (direction_ != "x" && direction_ != "y") {
        engine::system::trace("SlideCtrller: direction '" + direction_ + "' is neither \"x\" nor \"y\"; \"y\" is used");
        direction_ = "y";
    }
}

SlideCtrller::~SlideCtrller() = default;

std::shared_ptr<SlideCtrller> SlideCtrller::self() { return std::static_pointer_cast<SlideCtrller>(shared_from_this()); }

double SlideCtrller::value() const { return direction_ == "x" ? view_->x() : view_->y(); }

void SlideCtrller::setValue(double v) {
    if (direction_ == "x") view_->setX(v);
    else view_->setY(v);
}

void SlideCtrller::reset() {
    if (view_) setValue(initVal_);
}

void SlideCtrller::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    stopInertia();
    if (view_) {
        unlistenMoves();
        MouseTouch::removeEventListener(*view_, "mouseDown", &SlideCtrller::onDown, this);
    }
}

// Events that are not touches pass whatever their id. For touches the latest press wins: when a
// second finger presses, its id replaces the first, whose moves are then ignored.
bool SlideCtrller::isOwnPointer(const engine::PointerEvent& e) const { return !e.isTouch() || e.pointId() == touchId_; }

engine::Point SlideCtrller::toParent(const engine::PointerEvent& e) const {
    engine::Point stagePt{e.stageX, e.stageY};
    auto* parent = view_->parent();
    // Under a parent scaled by 2, a 20 pixel finger movement becomes 10 units, so the clip stays
    // under the finger.
    return parent ? parent->globalToLocal(stagePt) : stagePt;
}

void SlideCtrller::onDown(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (destroyed_) return;
    touchId_ = e.pointId();
    stopInertia();
    touchedPt_ = lastPt_ = toParent(e);
    scrollSpeed_ = 0;
    lastStamp_ = getTimer();
    // Still true when an earlier release was missed or a second finger presses; adding the
    // listeners again is then skipped.
    if (!listening_) {
        auto me = self();
        MouseTouch::addEventListener(*view_, "mouseMove", &SlideCtrller::onMove, me);
        MouseTouch::addEventListener(*view_, "mouseUp", &SlideCtrller::onUp, me);
        listening_ = true;
    }
}

void SlideCtrller::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (destroyed_ || !isOwnPointer(e)) return;
    const std::uint32_t now = getTimer();
    // Unsigned subtraction stays right when the timer wraps: from 4294967290 to 10 gives 16.
    const std::uint32_t dt = now - lastStamp_;
    lastStamp_ = now;
    const engine::Point pt = toParent(e);
    const double d = direction_ == "x" ? pt.x - lastPt_.x : pt.y - lastPt_.y;
    scrollSpeed_ = moveSpeed(d, dt);
    const double v = value();
    // The damping looks at the value before the move. With bounds 0 and 100, a move of 10 takes 95
    // to 105 in full, and the next 10 adds only 5.
    setValue(v + (v <= minVal_ || v >= maxVal_ ? d * RUBBER_BAND : d));
    lastPt_ = pt;
}

void SlideCtrller::onUp(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (destroyed_ || !isOwnPointer(e)) return;
    unlistenMoves();
    const double v = value();
    // Strict comparison: a clip resting exactly on a bound needs no spring-back and takes the
    // inertia path.
    if (v < minVal_ || v > maxVal_) {
        const double to = v < minVal_ ? minVal_ : maxVal_;
        engine::tween::to(view_, SPRING_BACK_SEC, {{direction_, to}});
        return;
    }
    inertia_ = true;
    Ticker::getInstance().addListener(&SlideCtrller::checkScroll, self());
}

void SlideCtrller::checkScroll(const TickInfo& info) {
    if (!inertia_) return;
    double v = value();
    const bool goOn = inertiaStep(v, scrollSpeed_, info.dt, minVal_, maxVal_, +1);
    // Written before the stop, so the clamped value of the last tick still reaches the clip.
    setValue(v);
    if (!goOn) stopInertia();
}

void SlideCtrller::stopInertia() {
    if (!inertia_) return;
    inertia_ = false;
    Ticker::getInstance().removeListener(&SlideCtrller::checkScroll, self());
}

void SlideCtrller::unlistenMoves() {
    if (!listening_) return;
    listening_ = false;
    MouseTouch::removeEventListener(*view_, "mouseMove", &SlideCtrller::onMove, this);
    MouseTouch::removeEventListener(*view_, "mouseUp", &SlideCtrller::onUp, this);
}

}  // namespace game
