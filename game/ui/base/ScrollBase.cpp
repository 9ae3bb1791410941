/*
 * Turns presses, moves and releases into changes of one scroll offset, kept in viewRect along the
 * axis. A press adds move and release listeners to the stage, the moves settle whether the gesture
 * drags or scrolls, and the release removes those listeners before any ending hook runs.
 * setOffset() alone shows nothing: updateView() has to follow it, and setNumber() does both so
 * that tweens can drive the offset. Hooks may call destroy(), which is why destroyed_ is tested
 * again after them.
 */
#include "game/ui/base/ScrollBase.hpp"

#include <cmath>

#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/SlideCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/support/getTimer.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<ScrollBase> ScrollBase::self() { return sharedAs<ScrollBase>(); }

void ScrollBase::initConfig() {
    direction = "y";
    listName = "list";
    viewRect = {0, 0, 100, 100};
    minVal = 0;
    maxVal = 0;
    canDrag = true;
    thershold = 30;
}

void ScrollBase::onCreated() {
    // Has to come first, since the direction check and the list lookup below read what a subclass
    // sets here.
    initConfig();
    if (direction != "x" && direction != "y") {
        engine::system::trace("ScrollBase '" + symbolName() + "': direction '" + direction + "' is neither \"x\" nor \"y\"; \"y\" is used");
        direction = "y";
    }
    listView = getChild<engine::DisplayObjectContainer>(listName);
    if (!listView) engine::system::trace("ScrollBase '" + symbolName() + "': no list child '" + listName + "'");
    updateView();
    MouseTouch::addEventListener(*this, "mouseDown", &ScrollBase::onDown, self());
}

double ScrollBase::offset() const { return direction == "x" ? viewRect.x : viewRect.y; }

void ScrollBase::setOffset(double v) {
    // A NaN or infinite value, which a speed measured over zero milliseconds can lead to, leaves
    // the old offset in place. Finite values are not clamped, because a scroll may pass a bound
    // until the release.
    if (!std::isfinite(v)) return;
    if (direction == "x") viewRect.x = v;
    else viewRect.y = v;
}

bool ScrollBase::getNumber(std::string_view name, double& out) const {
    if (name == SCROLL_OFFSET) {
        out = offset();
        return true;
    }
    return MovieClip::getNumber(name, out);
}

bool ScrollBase::setNumber(std::string_view name, double value) {
    if (name == SCROLL_OFFSET) {
        setOffset(value);
        updateView();
        return true;
    }
    return MovieClip::setNumber(name, value);
}

void ScrollBase::updateView() {
    if (listView) listView->scrollRect = viewRect;
}

void ScrollBase::show() {
    if (destroyed_) return;
    setMouseEnabled(false);
    setMouseChildren(false);
    // Puts the offset at the tween's starting point, so the list runs from maxVal to minVal.
    setOffset(maxVal);
    updateView();
    std::weak_ptr<ScrollBase> weak = self();
    engine::tween::to(self(), ENTRANCE_SEC, {{SCROLL_OFFSET, minVal}},
                      engine::tween::TweenOptions().delay(ENTRANCE_DELAY_SEC).onComplete(
                          engine::tween::Callback(weak, [](ScrollBase& s) { s.showEnd(); })));
}

void ScrollBase::showEnd() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

void ScrollBase::destroy() {
    if (destroyed_) return;
    // Set before the clean-up, so that a caller further up the stack, such as onStop() after
    // onClick(), sees it and stops.
    destroyed_ = true;
    unlistenStage();
    stopInertia();
    MouseTouch::removeEventListener(*this, "mouseDown", &ScrollBase::onDown, this);
    engine::tween::killTweensOf(self());
    dragedItem.reset();
    touchedItem.reset();
}

std::shared_ptr<engine::DisplayObject> ScrollBase::findClickedItem(engine::Point stagePt, bool shapeFlag) {
    if (!listView) return nullptr;
    const auto& items = listView->children();
    // Later children are drawn above earlier ones, so the search runs backwards to find the
    // topmost hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->hitTestPoint(stagePt.x, stagePt.y, shapeFlag)) return *it;
    return nullptr;
}

std::shared_ptr<engine::DisplayObject> ScrollBase::newInstanceOf(const engine::DisplayObject& item) {
    auto* clip = dynamic_cast<const engine::MovieClip*>(&item);
    if (!clip || clip->symbolName().empty()) {
        engine::system::trace("ScrollBase: item '" + item.name() + "' was not made from the clip library; no copy");
        return nullptr;
    }
    return engine::Library::main().create(clip->symbolName());
}

void ScrollBase::onDown(engine::PointerEvent& e) {
    if (StepInput::ended(this)) return;
    if (destroyed_) return;
    touchId = e.pointId();
    stopInertia();
    const engine::Point stagePt{e.stageX, e.stageY};
    // Both points are in panel coordinates, which scrolling leaves alone. lastPt stays at the
    // press point until the first scroll move.
    touchedPt = lastPt = globalToLocal(stagePt);
    scrollSpeed = 0;
    touchType_ = canDrag ? TOUCH_TYPE_UNKNOWN : TOUCH_TYPE_MOVE;
    touchedItem = findClickedItem(stagePt, false);
    if (!touchedItem) touchType_ = TOUCH_TYPE_MOVE;
    listenStage();
    lastStamp = getTimer();
}

void ScrollBase::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(this)) return;
    if (destroyed_) return;
    if (e.isTouch() && e.pointId() != touchId) return;
    const std::uint32_t now = getTimer();
    // Unsigned subtraction keeps the interval right even when the timer wraps past its largest
    // value.
    const std::uint32_t dt = now - lastStamp;
    lastStamp = now;
    const engine::Point stagePt{e.stageX, e.stageY};
    const engine::Point pt = globalToLocal(stagePt);

    if (touchType_ == TOUCH_TYPE_UNKNOWN) {
        const engine::Point moved{pt.x - touchedPt.x, pt.y - touchedPt.y};
        // The comparison is strict: with thershold 30, a move of exactly 30 stays undecided. On a
        // "y" list a move of (35, 40) becomes a drag, although it is longer along the axis.
        if (std::abs(across(moved)) > thershold) {
            setAsDrag();
        } else if (std::abs(along(moved)) > thershold) {
            touchType_ = TOUCH_TYPE_MOVE;
            ptOffset = {0, 0};
        }
        // The deciding move scrolls nothing and leaves lastPt alone. After a press at y 100, a
        // move to 135 decides and the next one to 140 scrolls by the full 40.
        return;
    }
    if (touchType_ == TOUCH_TYPE_DRAG) {
        double rotating = 0;
        // An item that answers to "rotating", whatever its value, is not moved here; updateDrag()
        // still runs for it.
        if (dragedItem && !dragedItem->getNumber("rotating", rotating))
            dragedItem->setPosition(pt.x - ptOffset.x, pt.y - ptOffset.y);
        updateDrag(stagePt);
        return;
    }
    const double d = along(pt) - along(lastPt);
    scrollSpeed = SlideCtrller::moveSpeed(d, dt);
    const double v = offset();
    // The offset runs against the finger: at 100 in a range of 0 to 500, a move of 10 gives 90.
    // Damping depends on the offset before the move, so from 5 a move of 20 goes the full way to
    // -15, and only the next move is damped.
    setOffset(v - (v <= minVal || v >= maxVal ? d * SlideCtrller::RUBBER_BAND : d));
    lastPt = pt;
    updateView();
    updateMove(stagePt);
}

void ScrollBase::setAsDrag() {
    touchType_ = TOUCH_TYPE_DRAG;
    ptOffset = {0, 0};
}

void ScrollBase::dragCopy(const std::shared_ptr<engine::DisplayObject>& copy) {
    if (!copy) return;
    if (auto* c = copy->asContainer()) c->setMouseChildren(false);
    copy->setMouseEnabled(false);
    addChild(copy);
    copy->setPosition(lastPt);
    ptOffset = {0, 0};
    dragedItem = copy;
}

void ScrollBase::onStop(engine::PointerEvent* e) {
    if (e && StepInput::ended(this)) return;
    // Comes before the hooks and the destroyed test, so no path beyond this point leaves the stage
    // listeners behind.
    unlistenStage();
    if (destroyed_) return;
    const engine::Point pt = e ? globalToLocal({e->stageX, e->stageY}) : engine::Point{0, 0};
    // The distance test also lets a scroll that ends near its press count as a tap, and
    // onMoveStop() then follows onClick(). Without an event, a scroll pressed at (200, 300)
    // measures about 361 from (0, 0) and is no tap, while an undecided gesture still is.
    if (touchedItem &&
        (touchType_ == TOUCH_TYPE_UNKNOWN || std::hypot(pt.x - touchedPt.x, pt.y - touchedPt.y) < thershold))
        onClick();
    if (destroyed_) return;
    if (touchType_ == TOUCH_TYPE_DRAG) {
        // Runs before the reset because the hook still needs dragedItem.
        onDragStop();
        dragedItem.reset();
    } else if (touchType_ == TOUCH_TYPE_MOVE) {
        onMoveStop();
    }
}

void ScrollBase::onMoveStop() {
    const double v = offset();
    // An offset exactly on a bound counts as inside and goes on to inertia; -15 in a range of 0 to
    // 500 springs back to 0.
    if (v < minVal || v > maxVal) {
        engine::tween::to(self(), SlideCtrller::SPRING_BACK_SEC, {{SCROLL_OFFSET, v < minVal ? minVal : maxVal}});
        return;
    }
    startInertia();
}

void ScrollBase::checkScroll(const TickInfo& info) {
    // Ignores a tick that still arrives after stopInertia().
    if (!inertia_) return;
    double v = offset();
    const bool goOn = SlideCtrller::inertiaStep(v, scrollSpeed, info.dt, minVal, maxVal, -1);
    setOffset(v);
    if (!goOn) stopInertia();
    updateView();
}

void ScrollBase::startInertia() {
    if (destroyed_) return;
    inertia_ = true;
    Ticker::getInstance().addListener(&ScrollBase::checkScroll, self());
}

void ScrollBase::stopInertia() {
    if (!inertia_) return;
    inertia_ = false;
    Ticker::getInstance().removeListener(&ScrollBase::checkScroll, self());
}

void ScrollBase::listenStage() {
    engine::Stage* stage = this->stage();
    if (!stage) return;
    auto shared = stage->shared_from_this();
    // When the panel has moved to another stage since the last press, the old stage's listeners go
    // first, as stage_ can remember only one.
    if (auto old = stage_.lock(); old && old != shared) unlistenStage();
    stage_ = shared;
    auto me = self();
    MouseTouch::addEventListener(*stage, "mouseMove", &ScrollBase::onMove, me);
    MouseTouch::addEventListener(*stage, "mouseUp", &ScrollBase::onStopEvent, me);
}

void ScrollBase::unlistenStage() {
    auto stage = stage_.lock();
    // Forgetting the stage first makes a second call do nothing. The remembered stage is used
    // rather than stage(), which may be null once the panel has been taken off.
    stage_.reset();
    if (!stage) return;
    MouseTouch::removeEventListener(*stage, "mouseMove", &ScrollBase::onMove, this);
    MouseTouch::removeEventListener(*stage, "mouseUp", &ScrollBase::onStopEvent, this);
}

}  // namespace game
