/*
 * Shows animated finger hints of three kinds, at once or after a delay. Delayed hints wait in one
 * list per kind; onTick() counts them down and passes the due ones to show(), the same path that
 * immediate hints take. show() gets the kind's clip from makeFinger() and starts its motion: the
 * clip's own timeline for a click, a position tween for a slide, and a tweened Orbit for a circle.
 * hide() undoes that motion, while drop() only touches hints still waiting. init() must supply the
 * layer first, or no finger can be made.
 */
#include "game/controller/HintController.hpp"

#include <cmath>
#include <numbers>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/core/Ticker.hpp"

namespace game {

namespace {
std::shared_ptr<HintController>& instanceSlot() {
    static std::shared_ptr<HintController> instance;
    return instance;
}
}  // namespace

// The tween in show() names its property "angle" and reaches it through this pair of methods;
// other names return false and leave the output as it was.
bool HintController::Orbit::getNumber(std::string_view name, double& out) const {
    if (name != "angle") return false;
    out = angle;
    return true;
}

bool HintController::Orbit::setNumber(std::string_view name, double value) {
    if (name != "angle") return false;
    angle = value;
    return true;
}

// The constructor is public so that make_shared can call it, but Key is private to the class,
// which keeps outside code from naming it to build a second controller.
std::shared_ptr<HintController> HintController::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_shared<HintController>(Key{});
    return slot;
}

// The instance is moved out of the slot first, and the local pointer keeps it alive while
// removeAll() stops its tweens.
void HintController::resetForTests() {
    auto old = std::move(instanceSlot());
    instanceSlot() = nullptr;
    if (old) old->removeAll();
}

void HintController::init(std::shared_ptr<engine::DisplayObjectContainer> layer) {
    container_ = std::move(layer);
    if (container_) {
        // Fingers exist already only if an earlier layer was set; they are moved to the new one,
        // since makeFinger() adds a clip to the layer just once.
        for (auto& v : views_)
            if (v) container_->addChild(v);
    }
    Ticker::getInstance().addListener(&HintController::onTick, shared_from_this());
}

// An immediate hint does not clear the waiting ones of its kind: they still come due later and
// move the finger. Its owner plays no part, since only the waiting list is matched by owner.
void HintController::showClick(engine::Point pt, int delay, Owner owner) {
    Pending hint{pt, {}, 0, delay, std::move(owner)};
    if (delay == 0) show(HintKind::Click, hint);
    else pending_[index(HintKind::Click)].push_back(std::move(hint));
}

void HintController::showSlide(engine::Point start, engine::Point end, int delay, Owner owner) {
    Pending hint{start, end, 0, delay, std::move(owner)};
    if (delay <= 0) show(HintKind::Slide, hint);
    else pending_[index(HintKind::Slide)].push_back(std::move(hint));
}

void HintController::showCircle(engine::Point center, double radius, int delay, Owner owner) {
    Pending hint{center, {}, radius, delay, std::move(owner)};
    if (delay <= 0) show(HintKind::Circle, hint);
    else pending_[index(HintKind::Circle)].push_back(std::move(hint));
}

void HintController::removeClick(const Owner& owner) {
    hide(HintKind::Click);
    drop(HintKind::Click, owner);
}

void HintController::removeSlide(const Owner& owner) {
    hide(HintKind::Slide);
    drop(HintKind::Slide, owner);
}

void HintController::removeCircle(const Owner& owner) {
    hide(HintKind::Circle);
    drop(HintKind::Circle, owner);
}

void HintController::removeAll() {
    for (auto kind : {HintKind::Click, HintKind::Slide, HintKind::Circle}) {
        hide(kind);
        pending_[index(kind)].clear();
    }
}

// Delays of 100 and 110 ms with 16 ms ticks both come due on the seventh tick, at -12 and -2; both
// are shown in turn and the second one remains.
void HintController::onTick(const TickInfo& info) {
    for (auto kind : {HintKind::Click, HintKind::Slide, HintKind::Circle}) {
        auto& list = pending_[index(kind)];
        // Due hints are moved out of the list before being shown, so show() does not run while the
        // list is being walked and erased from.
        std::vector<Pending> due;
        for (auto it = list.begin(); it != list.end();) {
            it->delay -= static_cast<std::int64_t>(info.dt);
            if (it->delay <= 0) {
                due.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        // In list order, so the last one due stays.
        for (const auto& hint : due) show(kind, hint);
    }
}

std::shared_ptr<engine::MovieClip> HintController::makeFinger(HintKind kind) {
    // A reference into views_, so the assignment below stores the new clip. If creation fails the
    // slot stays null and the next hint of this kind tries again.
    auto& view = views_[index(kind)];
    if (view) return view;
    if (!container_) {
        engine::system::trace("HintController: a hint before init (no hint layer); not shown");
        return nullptr;
    }
    view = engine::Library::main().createClip(FINGER_SYMBOL);
    if (!view) return nullptr;
    // Hints never take the player's touches.
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    // Slide and circle fingers are moved by tweens and hold frame 1; only the click finger plays
    // its timeline.
    if (kind != HintKind::Click) view->gotoAndStop(1);
    container_->addChild(view);
    return view;
}

void HintController::show(HintKind kind, const Pending& hint) {
    auto view = makeFinger(kind);
    if (!view) return;
    switch (kind) {
        case HintKind::Click:
            view->setVisible(true);
            view->setPosition(hint.a);
            view->play();
            break;
        case HintKind::Slide:
            // The previous slide repeats without end, so it must be killed or it would go on
            // writing x and y against the new one. The start position is set before the tween,
            // which runs from the current values to the end point.
            engine::tween::killTweensOf(view);
            view->setPosition(hint.a);
            view->setVisible(true);
            engine::tween::to(view, SLIDE_SEC, {{"x", hint.b.x}, {"y", hint.b.y}},
                              engine::tween::TweenOptions().repeat(-1).repeatDelay(SLIDE_PAUSE_SEC));
            break;
        case HintKind::Circle: {
            view->setVisible(true);
            // The old orbit's endless tween is stopped before the pointer is replaced; after that
            // hide() could no longer reach it. A fresh Orbit starts again at angle 0.
            if (circleObj_) engine::tween::killTweensOf(circleObj_);
            circleObj_ = std::make_shared<Orbit>();
            circleObj_->center = hint.a;
            circleObj_->radius = hint.radius;
            // Places the finger at once, so it does not appear at its old position until the first
            // tween update.
            placeCircleFinger();
            // Angles 0 and 2π give the same point, so the repeat shows no jump. The update
            // call-back holds the controller weakly, so the running tween does not keep it alive.
            engine::tween::to(circleObj_, TURN_SEC, {{"angle", 2 * std::numbers::pi}},
                              engine::tween::TweenOptions().repeat(-1).onUpdate(
                                  {weak_from_this(), [](HintController& h) { h.placeCircleFinger(); }}));
            break;
        }
    }
}

// With centre (100, 100) and radius 50, angle 0 gives (150, 100) and a quarter turn gives (100,
// 150), which is below the centre because y grows downwards.
void HintController::placeCircleFinger() {
    auto& view = views_[index(HintKind::Circle)];
    if (!view || !circleObj_) return;
    const Orbit& o = *circleObj_;
    view->setPosition(o.center.x + o.radius * std::cos(o.angle), o.center.y + o.radius * std::sin(o.angle));
}

// Each kind is stopped where its motion lives: the orbit object for a circle, the clip's timeline
// for a click, the clip's tweens for a slide. circleObj_ is kept, so the last orbit can still be
// read after hiding.
void HintController::hide(HintKind kind) {
    auto& view = views_[index(kind)];
    if (kind == HintKind::Circle && circleObj_) engine::tween::killTweensOf(circleObj_);
    if (!view) return;
    view->setVisible(false);
    if (kind == HintKind::Click) view->stop();
    if (kind == HintKind::Slide) engine::tween::killTweensOf(view);
}

void HintController::drop(HintKind kind, const Owner& owner) {
    std::erase_if(pending_[index(kind)], [&](const Pending& p) { return p.owner == owner; });
}

}  // namespace game
