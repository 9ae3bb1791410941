/*
 * Gives step components one shared teardown, a replaceable drag controller and coordinate
 * conversion. destroy() releases tweens first, then the drag, then the subclass's own resources,
 * and finally the stage listeners. Handles are cleared before outside calls, so re-entry finds
 * nothing to release twice.
 */
#include "game/ui/families/StepFamily.hpp"

#include <algorithm>

#include "engine/tween/Tweens.hpp"

namespace game {

StepFamily::~StepFamily() = default;

void StepFamily::destroy() {
    if (!markDestroyed()) return;
    releaseOwned();
    dropDrag();
    onDestroy();
    unlistenStage();
}

// If the stage is already gone, the stored removal is discarded without being called.
void StepFamily::unlistenStage() {
    auto stage = stageListened_.lock();
    stageListened_.reset();
    auto unlisten = std::move(stageUnlisten_);
    stageUnlisten_ = nullptr;
    if (stage && unlisten) unlisten(*stage);
}

void StepFamily::makeDrag(std::shared_ptr<engine::DisplayObject> target) {
    dropDrag();
    dragCallback_ = std::make_shared<DragCallback>(std::weak_ptr<DragCallbackListener>(self<StepFamily>()));
    drag_ = DragCtrller::create(std::move(target), dragCallback_);
}

void StepFamily::dropDrag() {
    // Both are forgotten before the calls, so a destroy() reached from inside
    // them finds nothing left to drop.
    auto drag = std::move(drag_);
    auto callback = std::move(dragCallback_);
    drag_.reset();
    dragCallback_.reset();
    if (drag) drag->stop()->destroy();
    if (callback) callback->destroy();
}

engine::Point StepFamily::toView(engine::Point stagePt) const {
    return view_ ? view_->globalToLocal(stagePt) : stagePt;
}

// With a shared parent, or either parent missing, the position is returned unconverted.
engine::Point StepFamily::positionIn(const engine::DisplayObject& object, const engine::DisplayObject& space) {
    const engine::Point p{object.x(), object.y()};
    const auto* from = object.parent();
    const auto* to = space.parent();
    if (!from || !to || from == to) return p;
    return to->globalToLocal(from->localToGlobal(p));
}

}  // namespace game
