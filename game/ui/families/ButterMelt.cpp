/*
 * Melts a lump by dragging: begin() shows the lump and an empty pool and sets up the drag, then
 * the drag callbacks do the rest. A touch picks the lump as the thing to move, and each accepted
 * move shifts scale from lump to pool. Progress lives in the pool's own scale, so nothing else may
 * change that scale while melting. The melting_ and melted_ flags make the callbacks ignore
 * anything outside that phase.
 */
#include "game/ui/families/ButterMelt.hpp"

#include "game/controller/HintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/vo/DragCircleRestrict.hpp"

namespace game {

std::shared_ptr<ButterMelt> ButterMelt::create(std::shared_ptr<engine::MovieClip> view, ButterMeltMember member,
                                               engine::tween::Callback onMelted) {
    // Code outside the class cannot name the private Key, yet make_shared can still call the
    // public constructor.
    return std::make_shared<ButterMelt>(Key{}, std::move(view), std::move(member), std::move(onMelted));
}

ButterMelt::ButterMelt(Key, std::shared_ptr<engine::MovieClip> view, ButterMeltMember member,
                       engine::tween::Callback onMelted)
    : StepFamily(std::move(view)), member_(std::move(member)), onMelted_(std::move(onMelted)) {}

void ButterMelt::begin() {
    // A second call does nothing, during the melt or after it, so one object melts one lump once.
    if (isDestroyed() || melting_ || melted_ || !member_.lump || !member_.pool || !view_) return;
    melting_ = true;
    member_.lump->setVisible(true);
    member_.pool->setScaleX(0);
    member_.pool->setScaleY(0);
    member_.pool->setVisible(true);
    // Without a centre of its own, the member's circle is centred on the pool's position.
    const engine::Point center = member_.center.value_or(engine::Point{member_.pool->x(), member_.pool->y()});
    makeDrag(view_);
    if (drag_) drag_->addRestrict(std::make_shared<DragCircleRestrict>(center, member_.radius));
    showHint();
}

bool ButterMelt::onTouchBefore(DragCtrller& ctrller) {
    if (!melting_ || isDestroyed()) return false;
    if (member_.lumpToTouch) {
        const auto* parent = member_.lump->parent();
        // The touch is a stage point while the lump is placed in its parent's coordinates, so it
        // is converted first; a lump without a parent takes the point unchanged.
        const engine::Point p = parent ? parent->globalToLocal(ctrller.touchedPt) : ctrller.touchedPt;
        member_.lump->setPosition(p);
    }
    ctrller.movedTarget = member_.lump;
    return true;
}

void ButterMelt::onTouchAfter(DragCtrller&) {
    if (!melting_ || isDestroyed()) return;
    removeHint();
    if (!member_.loopSound.empty()) SoundCtrller::getInstance()->showFx(member_.loopSound, 0, {}, true);
}

void ButterMelt::onMoveAfter(DragCtrller& ctrller) {
    if (!melting_ || isDestroyed()) return;
    lastMovePt_ = ctrller.touchedPt;
    // With a step of 0.01, thirty moves bring the pool to 0.3 and the lump to 0.7. If meltedAt is
    // 0.8, the eightieth move ends it with the lump at 0.2, and hiding it below removes that rest.
    const double s = member_.pool->scaleX() + member_.meltPerMove;
    member_.pool->setScaleX(s);
    member_.pool->setScaleY(s);
    member_.lump->setScaleX(1 - s);
    member_.lump->setScaleY(1 - s);
    // A small tolerance: a hundredth added eighty times falls just short of
    // 0.8 in floating point.
    if (s < member_.meltedAt - 1e-9) return;
    // The flags change before the drag is dropped, so a stop reported from there returns early and
    // cannot bring the hint back.
    melting_ = false;
    melted_ = true;
    dropDrag();
    removeHint();
    if (!member_.loopSound.empty()) SoundCtrller::getInstance()->stopFx(member_.loopSound);
    member_.lump->setVisible(false);
    // The callback runs last, when the sound is stopped, the lump is hidden and isMelted() is
    // already true.
    run(onMelted_);
}

void ButterMelt::onStopAfter(DragCtrller&) {
    if (!melting_ || isDestroyed()) return;
    if (member_.hint && member_.hint->againAfterRelease) showHint();
}

void ButterMelt::showHint() {
    if (member_.hint)
        HintController::getInstance()->showCircle(member_.hint->center, member_.hint->radius, member_.hint->delayMs,
                                                  member_.hint->owner);
}

void ButterMelt::removeHint() {
    if (member_.hint) HintController::getInstance()->removeCircle(member_.hint->owner);
}

void ButterMelt::onDestroy() {
    // After a finished melt the hint is already gone, and before begin() none was shown, so there
    // is something to remove only while melting.
    if (melting_) removeHint();
}

}  // namespace game
