#include "game/ui/buding/BuDingStep4.hpp"

#include "game/ui/families/presets/ReleaseDropPresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
const Ease kEntryEase = Ease::backOut(1.4);
}  // namespace

void BuDingStep4::setup() {
    retrieveView({{"productView", productView}, {"t_liao", t_liao}});
    if (productView) mouldContent = productView->getChildByName("view");
    if (t_liao) jugContent = t_liao->getChildByName("view");
    savePos(productView, t_liao);
    // Both wait out of sight, still visible, for their entries.
    setProps(productView, {{"dy", 1000}, {"alpha", 0}});
    setProps(t_liao, {{"dx", 1000}, {"alpha", 0}});
    if (mouldContent) mouldContent->setAlpha(0);
    step = STEP_ENTRY;
    ReleaseDrop::Hooks hooks;
    hooks.onReleased = guard<BuDingStep4>(&BuDingStep4::onReleased);
    jug = ReleaseDrop::create(view, jugRow(), std::move(hooks));
}

ReleaseDropMember BuDingStep4::jugRow() {
    // No hint of its own: a grab only clears a slide hint of this step's key.
    return presets::straightDrop(t_liao, posObj["t_liao"], {1344, 514}, "buding4");
}

void BuDingStep4::start() {
    if (!productView || !t_liao) return;
    tweenTo(productView, 0.5, {{"y", posObj["productView"].y}, {"alpha", 1}}, TweenOptions().ease(kEntryEase));
    tweenTo(t_liao, 0.5, {{"x", posObj["t_liao"].x}, {"alpha", 1}},
            TweenOptions().delay(1).ease(kEntryEase).onComplete(guard<BuDingStep4>(&BuDingStep4::onJugArrived)));
}

void BuDingStep4::onJugArrived() {
    step = STEP_DRAG;
    jug->enable();
}

void BuDingStep4::onReleased() {
    if (step != STEP_DRAG) return;
    step = STEP_TRANSFER;
    if (jugContent)
        tweenTo(jugContent, 0.5, {{"scaleX", 0}, {"scaleY", 0}}, TweenOptions().delay(0.5).ease(Ease::linear()));
    if (mouldContent)
        tweenTo(mouldContent, 0.5, {{"alpha", 1}},
                TweenOptions().delay(0.8).onComplete(guard<BuDingStep4>(&BuDingStep4::onTransferred)));
}

void BuDingStep4::onTransferred() {
    t_liao->setVisible(false);
    showStarsAt({productView->x(), productView->y()}, true);
    taskComplete();
}

void BuDingStep4::onDestroy() {
    if (jug) jug->destroy();
}

}  // namespace game
