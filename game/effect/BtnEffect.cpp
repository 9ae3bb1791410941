/*
 * Gives a view hover and press feedback by tweening its scale. create() stores one effect per view
 * in a shared static table and then hooks its handlers; the table owns the effect strongly, while
 * the effect refers back to its view weakly. Each pointer handler locks that view and starts
 * tweens measured from the scale saved at construction. remove(), the view leaving the stage and
 * resetForTests() all end in destroy(), which undoes the hooks and the table entry.
 */
#include "game/effect/BtnEffect.hpp"

#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"

namespace game {

using engine::tween::Ease;
using engine::tween::TweenOptions;

BtnEffect::Table& BtnEffect::dict() {
    static Table table;
    return table;
}

void BtnEffect::create(const std::shared_ptr<engine::DisplayObject>& view) {
    if (!view) return;
    auto& table = dict();
    // Entries whose view died without passing through destroy() are dropped here; the keys order
    // by owner, so an expired key still has a valid place in the map.
    std::erase_if(table, [](const auto& entry) { return entry.first.expired(); });
    if (table.find(view) != table.end()) return;
    auto effect = std::make_shared<BtnEffect>(Key{}, view);
    table.emplace(std::weak_ptr<engine::DisplayObject>(view), effect);
    // Hooking waits until now because shared_from_this() needs an owning shared_ptr, which does
    // not exist yet inside the constructor.
    effect->attach();
}

void BtnEffect::remove(const std::shared_ptr<engine::DisplayObject>& view) {
    if (auto effect = effectOf(view)) effect->destroy();
}

std::shared_ptr<BtnEffect> BtnEffect::effectOf(const std::shared_ptr<engine::DisplayObject>& view) {
    if (!view) return nullptr;
    auto& table = dict();
    auto it = table.find(view);
    return it == table.end() ? nullptr : it->second;
}

void BtnEffect::resetForTests() {
    // Works on a copy, since destroy() erases from the table and would invalidate a running
    // iteration.
    std::vector<std::shared_ptr<BtnEffect>> all;
    for (auto& [v, e] : dict()) all.push_back(e);
    for (auto& e : all) e->destroy();
    dict().clear();
}

BtnEffect::BtnEffect(Key, const std::shared_ptr<engine::DisplayObject>& view)
    : view_(view), initScaleX_(view->scaleX()), initScaleY_(view->scaleY()) {}

void BtnEffect::attach() {
    auto view = view_.lock();
    if (!view) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(view.get())) sprite->buttonMode = true;
    auto self = shared_from_this();
    MouseTouch::addEventListener(*view, engine::MouseEvent::ROLL_OUT, &BtnEffect::onOut, self);
    MouseTouch::addEventListener(*view, engine::MouseEvent::ROLL_OVER, &BtnEffect::onOver, self);
    MouseTouch::addEventListener(*view, engine::MouseEvent::MOUSE_DOWN, &BtnEffect::onPress, self);
    view->addEventListener(engine::Event::REMOVED_FROM_STAGE, &BtnEffect::onRemovedFromStage, self);
}

void BtnEffect::destroy() {
    if (destroyed_) return;
    // Set before anything else, so a nested call returns at once.
    destroyed_ = true;
    auto keep = shared_from_this();  // the table may hold the last reference
    auto view = view_.lock();
    if (view) {
        MouseTouch::removeEventListener(*view, engine::MouseEvent::ROLL_OUT, &BtnEffect::onOut, this);
        MouseTouch::removeEventListener(*view, engine::MouseEvent::ROLL_OVER, &BtnEffect::onOver, this);
        MouseTouch::removeEventListener(*view, engine::MouseEvent::MOUSE_DOWN, &BtnEffect::onPress, this);
        view->removeEventListener(engine::Event::REMOVED_FROM_STAGE, &BtnEffect::onRemovedFromStage, this);
        engine::tween::killTweensOf(view);
    }
    auto& table = dict();
    // The lookup works by owner even when the view is gone, so view_ must be reset only after it.
    auto it = table.find(view_);
    if (it != table.end() && it->second.get() == this) table.erase(it);
    view_.reset();
}

void BtnEffect::scaleTo(engine::DisplayObject& view, double factor, double seconds) {
    auto target = view.shared_from_this();
    engine::tween::killTweensOf(target);
    engine::tween::to(target, seconds, {{"scaleX", factor * initScaleX_}, {"scaleY", factor * initScaleY_}});
}

void BtnEffect::onOver(engine::PointerEvent&) {
    if (auto view = view_.lock(); view && !destroyed_) scaleTo(*view, OVER_SCALE, 0.3);
}

void BtnEffect::onOut(engine::PointerEvent&) {
    if (auto view = view_.lock(); view && !destroyed_) scaleTo(*view, 1, 0.3);
}

void BtnEffect::onPress(engine::PointerEvent&) {
    auto view = view_.lock();
    if (!view || destroyed_) return;
    // A completion that calls destroy() can release the table's reference; this one keeps
    // destroyed_ readable afterwards.
    auto keep = shared_from_this();
    // Completions may run the owner's code, which may detach this effect.
    engine::tween::killTweensOf(view, true);
    if (destroyed_) return;
    view->setScaleX(initScaleX_);
    view->setScaleY(initScaleY_);
    engine::tween::to(view, 0.2, {{"scaleX", PRESS_SCALE * initScaleX_}, {"scaleY", PRESS_SCALE * initScaleY_}});
    // The delay equals the pop's 0.2 s, so the return starts as the pop ends and the whole press
    // lasts 0.6 s.
    engine::tween::to(view, 0.4, {{"scaleX", initScaleX_}, {"scaleY", initScaleY_}},
                      TweenOptions().delay(0.2).ease(Ease::backOut(Ease::DEFAULT_OVERSHOOT)));
}

void BtnEffect::onRemovedFromStage(engine::Event&) { destroy(); }

}  // namespace game
