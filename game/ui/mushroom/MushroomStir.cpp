/*
 * Measures how long a dragged tool really stirs and finishes once enough time has built up. begin
 * starts the drag; touches and moves that bring the tool's hit area over the stirred one renew
 * stamp_, and tick adds frame time while that stamp is fresh. finish ends the drag, sends the tool
 * off and reports through onDone.
 */
#include "game/ui/mushroom/MushroomStir.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/support/getTimer.hpp"

namespace game {

std::shared_ptr<MushroomStir> MushroomStir::create(std::shared_ptr<engine::MovieClip> view, Member member,
                                                   Hooks hooks) {
    return std::make_shared<MushroomStir>(Key{}, std::move(view), std::move(member), std::move(hooks));
}

MushroomStir::MushroomStir(Key, std::shared_ptr<engine::MovieClip> view, Member member, Hooks hooks)
    : StepFamily(std::move(view)), member_(std::move(member)), hooks_(std::move(hooks)) {}

void MushroomStir::begin() {
    // done_ stays set after finish, so a finished stir cannot be started again.
    if (isDestroyed() || stirring_ || done_ || !member_.tool || !view_) return;
    stirring_ = true;
    times_ = 0;
    // With no stamp tick adds nothing, so time starts with the first touch.
    stamp_.reset();
    makeDrag(view_);
}

void MushroomStir::stamp() { stamp_ = getTimer(); }

bool MushroomStir::onTouchBefore(DragCtrller& ctrller) {
    if (!stirring_ || isDestroyed()) return false;
    const auto* parent = member_.tool->parent();
    // The tool jumps to the finger, whose point is converted to the parent's space when there is
    // one.
    member_.tool->setPosition(parent ? parent->globalToLocal(ctrller.touchedPt) : ctrller.touchedPt);
    ctrller.movedTarget = member_.tool;
    stamp();
    return true;
}

void MushroomStir::onTouchAfter(DragCtrller&) {
    if (!stirring_ || isDestroyed() || !member_.hold.grabScale) return;
    engine::tween::killTweensOf(member_.tool);
    tweenTo(member_.tool, GRAB_SEC, {{"scaleX", *member_.hold.grabScale}, {"scaleY", *member_.hold.grabScale}});
}

void MushroomStir::onMoveAfter(DragCtrller&) {
    if (!stirring_ || isDestroyed() || !member_.hit || !member_.stirred || !view_) return;
    // Both bounds must be measured in one common space: the stage, or the view when it is not on a
    // stage.
    const auto* space = view_->stage() ? static_cast<const engine::DisplayObject*>(view_->stage()) : view_.get();
    if (!member_.hit->getBounds(space).intersects(member_.stirred->getBounds(space))) return;
    stamp();
    if (!member_.sound.empty()) SoundCtrller::getInstance()->tryShow(member_.sound);
}

void MushroomStir::tick(const TickInfo& info) {
    if (!stirring_ || isDestroyed() || !stamp_) return;
    // Unsigned difference: right across the clock's wrap.
    if (getTimer() - *stamp_ >= static_cast<std::uint32_t>(member_.graceMs)) return;
    // With graceMs 200 and a stamp at 1000, ticks up to 1199 count. At a dt of 16 a duration of
    // 3000 needs 188 of them.
    times_ += static_cast<int>(info.dt);
    if (hooks_.onStir) hooks_.onStir(times_);
    // The hook may have destroyed this object, so it is checked again before finishing.
    if (isDestroyed()) return;
    if (times_ >= member_.durationMs) finish();
}

void MushroomStir::finish() {
    // The flags change before the drag is dropped, so a drag callback arriving meanwhile returns
    // at once.
    stirring_ = false;
    done_ = true;
    dropDrag();
    tweenTo(member_.tool, member_.exit.sec, {{"x", member_.tool->x() + member_.exit.dx}, {"alpha", 0}});
    run(hooks_.onDone);
}

}  // namespace game
