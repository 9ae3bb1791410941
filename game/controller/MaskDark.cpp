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
    // The fade's callback holds the change: it lives until the fade ends or is killed.
    engine::tween::TweenManager::global().to(maskContainer, FADE_SECONDS, {{"alpha", 1}},
                                             engine::tween::TweenOptions().onComplete([self = self()] { self->onDark(); }));
}

void MaskDark::onDark() {
    if (isComplete() || !maskContainer) return;
    if (nextView) nextView->setVisible(true);
    if (curView) curView->setVisible(false);
    engine::tween::TweenManager::global().to(maskContainer, FADE_SECONDS, {{"alpha", 0}},
                                             engine::tween::TweenOptions().onComplete([self = self()] { self->onLight(); }));
}

void MaskDark::onLight() { maskComplete(); }

void MaskDark::stopAnimation() {
    if (maskContainer) engine::tween::TweenManager::global().killTweensOf(maskContainer);
}

}  // namespace game
