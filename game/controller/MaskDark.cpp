#include "game/controller/MaskDark.hpp"

#include "engine/tween/TweenManager.hpp"

namespace game {

void MaskDark::start() {
    if (isComplete()) return;
    if (!maskContainer || !maskContainer->parent()) {
        // No overlay could be laid: the change is over at once.
        if (nextView) nextView->setVisible(true);
        maskComplete();
        return;
    }
    auto& g = maskContainer->graphics();
    g.clear();
    g.beginFill(0x000000, 1);
    g.drawRect(viewRect.x, viewRect.y, viewRect.width, viewRect.height);
    g.endFill();
    maskContainer->setAlpha(0);
    if (nextView) nextView->setVisible(false);
    keepAlive_ = self();
    engine::tween::TweenManager::global().to(maskContainer, FADE_SECONDS, {{"alpha", 1}},
                                             engine::tween::TweenOptions().onComplete({weak_from_this(), [](engine::EventDispatcher& d) {
                                                 static_cast<MaskDark&>(d).onDark();
                                             }}));
}

void MaskDark::onDark() {
    if (isComplete() || !maskContainer) return;
    if (nextView) nextView->setVisible(true);
    if (curView) curView->setVisible(false);
    engine::tween::TweenManager::global().to(maskContainer, FADE_SECONDS, {{"alpha", 0}},
                                             engine::tween::TweenOptions().onComplete({weak_from_this(), [](engine::EventDispatcher& d) {
                                                 static_cast<MaskDark&>(d).onLight();
                                             }}));
}

void MaskDark::onLight() {
    auto hold = std::move(keepAlive_);
    maskComplete();
}

void MaskDark::stopAnimation() {
    if (maskContainer) engine::tween::TweenManager::global().killTweensOf(maskContainer);
    keepAlive_ = nullptr;
}

}  // namespace game
