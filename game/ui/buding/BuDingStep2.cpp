#include "game/ui/buding/BuDingStep2.hpp"

#include "game/ui/families/presets/ReleaseDropPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
const Ease kEntryEase = Ease::backOut(1.4);
}  // namespace

void BuDingStep2::setup() {
    retrieveView({{"diskView", diskView}, {"bowlView", bowlView}});
    if (diskView) diskContent = diskView->getChildByName("view");
    if (bowlView) bowlContent = bowlView->getChildByName("view");
    savePos(diskView, bowlView);
    hideObjs(diskView, bowlView);
    if (diskContent) diskContent->setAlpha(0);
    step = STEP_ENTRY;
    ReleaseDrop::Hooks hooks;
    hooks.onReleased = guard<BuDingStep2>(&BuDingStep2::onReleased);
    pot = ReleaseDrop::create(view, potRow(), std::move(hooks));
}

ReleaseDropMember BuDingStep2::potRow() {
    ReleaseDropMember m = presets::straightDrop(bowlView, posObj["bowlView"], {1388, 343}, "buding2");
    m.hint.from = engine::Point{1638, 791};
    m.hint.to = {873, 561};
    m.hint.delayMs = 1000;
    m.hint.atEnable = true;
    return m;
}

void BuDingStep2::start() {
    if (!diskView || !bowlView) return;
    const Place& disk = posObj["diskView"];
    setProps(diskView, {{"visible", true}, {"alpha", 0}, {"y", disk.y + 1000}});
    tweenTo(diskView, 0.5, {{"y", disk.y}, {"alpha", 1}}, TweenOptions().ease(kEntryEase));
    const Place& home = posObj["bowlView"];
    setProps(bowlView, {{"visible", true}, {"alpha", 0}, {"x", home.x + 1000}});
    tweenTo(bowlView, 0.5, {{"x", home.x}, {"alpha", 1}},
            TweenOptions().delay(1).ease(kEntryEase).onComplete(guard<BuDingStep2>(&BuDingStep2::onPotArrived)));
}

void BuDingStep2::onPotArrived() {
    step = STEP_DRAG;
    pot->enable();
}

// The three tweens of the transfer start together at the release; the last
// one ends 1.3 s after it.
void BuDingStep2::onReleased() {
    if (step != STEP_DRAG) return;
    step = STEP_TRANSFER;
    if (bowlContent)
        tweenTo(bowlContent, 0.5, {{"x", -627}, {"y", 87}, {"alpha", 0}}, TweenOptions().delay(0.5).ease(Ease::linear()));
    if (diskContent)
        tweenTo(diskContent, 0.5, {{"alpha", 1}},
                TweenOptions().delay(0.8).ease(Ease::linear()).onComplete(guard<BuDingStep2>(&BuDingStep2::onTransferred)));
}

void BuDingStep2::onTransferred() {
    bowlView->setVisible(false);
    showStarsAt({957, 629}, true);
    taskComplete();
}

void BuDingStep2::onDestroy() {
    if (pot) pot->destroy();
}

}  // namespace game
