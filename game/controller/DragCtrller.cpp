/*
 * Turns a press on one view into a drag that runs on the stage's move and release events. A press
 * stores the pointer's offset from the moved object, an accepted move puts the object back at that
 * offset from the pointer, and an accepted release takes the stage listeners off again. The
 * handlers share dragging_, destroyed_, touchId_ and movedTarget, and test the state again after a
 * Before callback, which may have stopped or destroyed the controller.
 */
#include "game/controller/DragCtrller.hpp"

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Stage.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<DragCtrller> DragCtrller::create(std::shared_ptr<engine::DisplayObject> view,
                                                 std::shared_ptr<DragCallbackListener> callback) {
    auto ctrller = std::make_shared<DragCtrller>(Key{}, std::move(view), std::move(callback));
    // Done here and not in the constructor, because the listener takes the controller's shared
    // pointer, which exists only once make_shared has returned. With a null view no listener is
    // added.
    if (ctrller->target_)
        MouseTouch::addEventListener(*ctrller->target_, engine::MouseEvent::MOUSE_DOWN, &DragCtrller::onPress, ctrller);
    return ctrller;
}

DragCtrller::DragCtrller(Key, std::shared_ptr<engine::DisplayObject> view,
                         std::shared_ptr<DragCallbackListener> callback)
    : callback(std::move(callback)), target_(std::move(view)) {}

DragCtrller::~DragCtrller() {
    // Listeners hold the controller weakly and are dropped with it; only the
    // stage ones are removed here so that the stage's tables stay small.
    unlistenStage();
    if (target_) MouseTouch::removeEventListener(*target_, engine::MouseEvent::MOUSE_DOWN, &DragCtrller::onPress, this);
}

void DragCtrller::addRestrict(std::shared_ptr<DragRestrict> restrict) {
    if (restrict && !destroyed_) restricts_.push_back(std::move(restrict));
}

DragCtrller* DragCtrller::stop() {
    unlistenStage();
    return this;
}

void DragCtrller::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so that a handler whose callback led here sees it on return and
    // ends.
    destroyed_ = true;
    unlistenStage();
    restricts_.clear();
    callback.reset();
    if (target_) MouseTouch::removeEventListener(*target_, engine::MouseEvent::MOUSE_DOWN, &DragCtrller::onPress, this);
    target_.reset();
    movedTarget.reset();
}

bool DragCtrller::isOwnPointer(const engine::PointerEvent& e) const {
    return !e.isTouch() || e.pointId() == touchId_;
}

engine::Point DragCtrller::toMoveSpace(engine::Point stagePt) const {
    // Looked up on each call, because movedTarget may change between drags. Without a parent the
    // stage point is used unchanged.
    auto* parent = movedTarget ? movedTarget->parent() : nullptr;
    return parent ? parent->globalToLocal(stagePt) : stagePt;
}

void DragCtrller::listenStage(engine::DisplayObject& stage) {
    auto self = shared_from_this();
    // Adding a pair already present changes nothing (a press while dragging).
    MouseTouch::addEventListener(stage, engine::MouseEvent::MOUSE_MOVE, &DragCtrller::onMove, self);
    MouseTouch::addEventListener(stage, engine::MouseEvent::MOUSE_UP, &DragCtrller::onRelease, self);
    // Kept apart from the view, so that the listeners can still be removed after the view has left
    // the stage.
    stage_ = stage.weak_from_this();
    dragging_ = true;
}

void DragCtrller::unlistenStage() {
    dragging_ = false;
    auto stage = stage_.lock();
    stage_.reset();
    if (!stage) return;
    MouseTouch::removeEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &DragCtrller::onMove, this);
    MouseTouch::removeEventListener(*stage, engine::MouseEvent::MOUSE_UP, &DragCtrller::onRelease, this);
}

void DragCtrller::onPress(engine::PointerEvent& e) {
    if (StepInput::ended(target_.get())) return;
    if (destroyed_) return;
    auto keep = shared_from_this();  // a callback may drop the owner's last reference
    if (e.isTouch()) touchId_ = e.pointId();
    touchedPt = {e.stageX, e.stageY};
    if (callback && !callback->onTouchBefore(*this)) return;
    if (destroyed_) return;
    // Only a default, hence after onTouchBefore: an object named there wins, and a press during a
    // running drag keeps the object already moving.
    if (!movedTarget) movedTarget = target_;
    if (!movedTarget) return;
    engine::Point p = toMoveSpace(touchedPt);
    // Pointer at x 130 and object at x 100, both in the parent's space, give an offset of 30; a
    // later move to 150 then proposes x 120.
    moveOffset_ = {p.x - movedTarget->x(), p.y - movedTarget->y()};
    engine::Stage* stage = target_ ? target_->stage() : nullptr;
    if (!stage) return;  // the view left the stage inside onTouchBefore: nothing to follow
    listenStage(*stage);
    if (callback) callback->onTouchAfter(*this);
}

void DragCtrller::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(target_.get())) return;
    if (destroyed_ || !dragging_ || !isOwnPointer(e)) return;
    auto keep = shared_from_this();
    touchedPt = {e.stageX, e.stageY};
    if (callback && !callback->onMoveBefore(*this)) return;
    if (destroyed_ || !dragging_ || !movedTarget) return;
    engine::Point p = toMoveSpace(touchedPt);
    engine::Point proposed{p.x - moveOffset_.x, p.y - moveOffset_.y};
    // A copy: a restriction may not add or drop restrictions mid-walk.
    auto restricts = restricts_;
    for (const auto& r : restricts) {
        // One refusal drops the whole move and skips onMoveAfter. The offset is untouched, so the
        // next accepted move brings the object straight back under the pointer.
        if (!r->canMove2(*movedTarget, proposed)) return;
    }
    movedTarget->setPosition(proposed);
    if (callback) callback->onMoveAfter(*this);
}

void DragCtrller::onRelease(engine::PointerEvent& e) {
    if (StepInput::ended(target_.get())) return;
    if (destroyed_ || !dragging_ || !isOwnPointer(e)) return;
    auto keep = shared_from_this();
    touchedPt = {e.stageX, e.stageY};
    if (callback && !callback->onStopBefore(*this)) return;
    if (destroyed_ || !dragging_) return;
    // Before onStopAfter, so that the owner already finds isDragging() false there.
    unlistenStage();
    if (callback) callback->onStopAfter(*this);
    if (destroyed_) return;
    movedTarget.reset();
}

}  // namespace game
