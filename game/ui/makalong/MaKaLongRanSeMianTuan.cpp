/*
 * Switches a stack of dough layers with an animated reveal. change2() raises the wanted layer,
 * masks it and starts the mask's growth, and onRevealed() removes the mask at the end. `type` and
 * the single maskView are shared by successive reveals, so each new one first clears what the last
 * left behind.
 */
#include "game/ui/makalong/MaKaLongRanSeMianTuan.hpp"

#include <string>

#include "engine/system/Random.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

void MaKaLongRanSeMianTuan::onCreated() {
    engine::MovieClip::onCreated();
    for (int i = 1; i <= LAYERS; ++i) {
        // Slots follow the clip names, so t1 is in slot 1 and slot 0 stays null.
        layers[static_cast<std::size_t>(i)] = getChildByName("t" + std::to_string(i));
        if (i > 1 && layers[static_cast<std::size_t>(i)]) layers[static_cast<std::size_t>(i)]->setVisible(false);
    }
    maskView = getChildByName("maskView");
    if (maskView) maskView->setVisible(false);
    type = 1;
}

void MaKaLongRanSeMianTuan::change2(int n) {
    // Asking for the layer already on top does nothing, so its reveal does not restart.
    if (n == type || n < 1 || n > LAYERS) return;
    const auto& layer = layers[static_cast<std::size_t>(n)];
    if (!layer || !maskView) return;
    type = n;
    setChildIndex(layer.get(), numChildren() - 1);
    layer->setVisible(true);
    // One mask masks one layer: a layer still being revealed shows whole now.
    for (const auto& other : layers)
        if (other) other->mask = nullptr;
    // The old tween would otherwise go on scaling the mask, and its completion would unmask the
    // new layer too early.
    engine::tween::killTweensOf(maskView);
    maskView->setScaleX(1);
    maskView->setScaleY(1);
    maskView->setRotation(engine::system::Random::global().next() * 90);
    maskView->setVisible(true);
    layer->mask = maskView;
    // Held weakly so that a running tween does not keep the dough alive.
    std::weak_ptr<MaKaLongRanSeMianTuan> weak =
        std::static_pointer_cast<MaKaLongRanSeMianTuan>(shared_from_this());
    engine::tween::to(maskView, REVEAL_SEC, {{"scaleX", MASK_END_SCALE}, {"scaleY", MASK_END_SCALE}},
                      engine::tween::TweenOptions().onComplete(
                          engine::tween::Callback(weak, [](MaKaLongRanSeMianTuan& d) { d.onRevealed(); })));
}

void MaKaLongRanSeMianTuan::onRevealed() {
    if (const auto& top = layers[static_cast<std::size_t>(type)]) top->mask = nullptr;
    if (maskView) maskView->setVisible(false);
}

}  // namespace game
