/*
 * Moves a content from one clip to another, with names, places and eases taken from the Course.
 * Set-up puts both clips out of place and builds the drag, start brings them in, and the vessel's
 * arrival enables the drag. The release starts the two content tweens, and the end of the
 * receiver's fade finishes the step.
 */
#include "game/ui/buding/BuDingTransfer.hpp"

#include "game/ui/buding/BuDingPours.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
const Ease kEntryEase = Ease::backOut(1.4);
// How far below (the receiver) and right of (the vessel) their places they
// wait for their entries.
constexpr double kEntryOffset = 1000;
}  // namespace

BuDingTransfer::BuDingTransfer(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                               Course course)
    : SubTaskBase(std::move(view), std::move(extraData)), course_(std::move(course)) {}

void BuDingTransfer::setup() {
    retrieveView({{course_.names.receiver, receiver}, {course_.names.vessel, vessel}});
    if (receiver) receiverContent = receiver->getChildByName("view");
    if (vessel) vesselContent = vessel->getChildByName("view");
    // Saved before the clips are shifted below, so that posObj holds their resting places.
    savePos(receiver, vessel);
    if (course_.hiddenUntilStart) {
        hideObjs(receiver, vessel);
    } else {
        setProps(receiver, {{"dy", kEntryOffset}, {"alpha", 0}});
        setProps(vessel, {{"dx", kEntryOffset}, {"alpha", 0}});
    }
    if (receiverContent) receiverContent->setAlpha(0);
    step = STEP_ENTRY;
    ReleaseDrop::Hooks hooks;
    hooks.onReleased = guard<BuDingTransfer>(&BuDingTransfer::onReleased);
    drop = ReleaseDrop::create(view, dropRow(), std::move(hooks));
}

ReleaseDropMember BuDingTransfer::dropRow() {
    const auto& d = course_.drop;
    // Needs the vessel's saved place, so it is called after savePos.
    ReleaseDropMember m = buding::straightDrop(vessel, posObj[course_.names.vessel], d.flightTo, d.hintOwner);
    if (d.hint) {
        m.hint.from = d.hint->from;
        m.hint.to = d.hint->to;
        m.hint.delayMs = 1000;
        m.hint.atEnable = true;
    }
    return m;
}

void BuDingTransfer::start() {
    if (!receiver || !vessel) return;
    const Place& at = posObj[course_.names.receiver];
    const Place& home = posObj[course_.names.vessel];
    // Hidden clips were not shifted in setup, so they get their starting places now: a receiver
    // resting at y 600 starts from 1600.
    if (course_.hiddenUntilStart) {
        setProps(receiver, {{"visible", true}, {"alpha", 0}, {"y", at.y + kEntryOffset}});
        setProps(vessel, {{"visible", true}, {"alpha", 0}, {"x", home.x + kEntryOffset}});
    }
    tweenTo(receiver, 0.5, {{"y", at.y}, {"alpha", 1}}, TweenOptions().ease(kEntryEase));
    // The receiver settles at 0.5 s; the vessel sets off at 1 s and arrives at 1.5 s, and only
    // then can it be dragged.
    tweenTo(vessel, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().delay(1).ease(kEntryEase).onComplete(guard<BuDingTransfer>(&BuDingTransfer::onVesselArrived)));
}

void BuDingTransfer::onVesselArrived() {
    step = STEP_DRAG;
    drop->enable();
}

// The tweens of the transfer start together at the release; the receiver's
// fade ends last.
void BuDingTransfer::onReleased() {
    // A further release during the transfer would start the tweens again; the step check stops it.
    if (step != STEP_DRAG) return;
    step = STEP_TRANSFER;
    const auto& t = course_.transfer;
    if (vesselContent) tweenTo(vesselContent, 0.5, t.vesselContentTo, TweenOptions().delay(0.5).ease(Ease::linear()));
    if (receiverContent) {
        // The vessel's content leaves from 0.5 s to 1 s and the receiver's fades in from 0.8 s to
        // 1.3 s, so the two overlap by 0.2 s. The completion callback sits on the later one.
        TweenOptions opts = TweenOptions().delay(0.8).onComplete(guard<BuDingTransfer>(&BuDingTransfer::onTransferred));
        if (t.receiverEase) opts.ease(*t.receiverEase);
        tweenTo(receiverContent, 0.5, {{"alpha", 1}}, std::move(opts));
    }
}

void BuDingTransfer::onTransferred() {
    // Both clips exist here, because start returns before enabling the drag if either is missing.
    vessel->setVisible(false);
    showStarsAt(course_.transfer.starsAt.value_or(engine::Point{receiver->x(), receiver->y()}), true);
    taskComplete();
}

void BuDingTransfer::onDestroy() {
    if (drop) drop->destroy();
}

}  // namespace game
