/*
 * Runs a step in three stages, tracked in `step`: both clips enter, the vessel is dragged and let
 * go, and the receiver's content fades in. setup() has to come before start(), since it finds the
 * clips, records their rest places and builds the drop. After that each stage begins from a
 * callback of the one before: the vessel's arrival enables the drop, the release starts the
 * transfer, and the end of the fade finishes the task.
 */
#include "game/ui/families/TransferCourse.hpp"

#include "game/ui/families/presets/ReleaseDropPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
const Ease kEntryEase = Ease::backOut(1.4);
}  // namespace

TransferCourse::TransferCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                               Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void TransferCourse::setup() {
    retrieveView({{config_.targetName, target}, {config_.vesselName, vessel}});
    if (target) targetContent = target->getChildByName("view");
    if (vessel) vesselContent = vessel->getChildByName("view");
    // The places are saved before the clips are shifted below, because start() tweens back to them
    // and vesselRow() reads the vessel's.
    savePos(target, vessel);
    if (config_.hiddenUntilStart) {
        hideObjs(target, vessel);
    } else {
        // Both wait out of sight, still visible, for their entries.
        setProps(target, {{"dy", ENTRY_OFFSET}, {"alpha", 0}});
        setProps(vessel, {{"dx", ENTRY_OFFSET}, {"alpha", 0}});
    }
    if (targetContent) targetContent->setAlpha(0);
    step = STEP_ENTRY;
    ReleaseDrop::Hooks hooks;
    hooks.onReleased = guard<TransferCourse>(&TransferCourse::onReleased);
    // vesselRow() is virtual and needs the saved places, so it is called here and not in the
    // constructor, where an override would not be reached.
    drop = ReleaseDrop::create(view, vesselRow(), std::move(hooks));
}

ReleaseDropMember TransferCourse::vesselRow() {
    return presets::straightDrop(vessel, posObj[config_.vesselName], config_.dropAt, config_.hintKey);
}

void TransferCourse::start() {
    if (!target || !vessel) return;
    const Place& rest = posObj[config_.targetName];
    const Place& home = posObj[config_.vesselName];
    // Only hidden clips are placed here; otherwise setup() has already shifted them by the same
    // offset.
    if (config_.hiddenUntilStart) {
        setProps(target, {{"visible", true}, {"alpha", 0}, {"y", rest.y + ENTRY_OFFSET}});
        setProps(vessel, {{"visible", true}, {"alpha", 0}, {"x", home.x + ENTRY_OFFSET}});
    }
    tweenTo(target, 0.5, {{"y", rest.y}, {"alpha", 1}}, TweenOptions().ease(kEntryEase));
    // The receiver's entry takes 0.5 and the vessel waits 1, so the vessel sets off after the
    // receiver has settled and can be dragged from 1.5 on.
    tweenTo(
        vessel, 0.5, {{"x", home.x}, {"alpha", 1}},
        TweenOptions().delay(1).ease(kEntryEase).onComplete(guard<TransferCourse>(&TransferCourse::onVesselArrived)));
}

void TransferCourse::onVesselArrived() {
    step = STEP_DRAG;
    drop->enable();
}

// The tweens of the transfer start together at the release.
void TransferCourse::onReleased() {
    if (step != STEP_DRAG) return;
    step = STEP_TRANSFER;
    if (vesselContent) pourOut();
    // The end of this fade, 0.8 + 0.5 = 1.3 after the release, is what completes the step; the
    // tween made by pourOut() is not waited for.
    if (targetContent)
        tweenTo(targetContent, 0.5, {{"alpha", 1}},
                TweenOptions()
                    .delay(0.8)
                    .ease(config_.fillEase)
                    .onComplete(guard<TransferCourse>(&TransferCourse::onTransferred)));
}

engine::Point TransferCourse::starsAt() const {
    return target ? engine::Point{target->x(), target->y()} : engine::Point{};
}

void TransferCourse::onTransferred() {
    if (vessel) vessel->setVisible(false);
    showStarsAt(starsAt(), true);
    taskComplete();
}

void TransferCourse::onDestroy() {
    if (drop) drop->destroy();
}

}  // namespace game
