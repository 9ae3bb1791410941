#pragma once
// Views to build family members on, for the family tests' kitchens: a bare
// full-screen view of plain boxes, or a fresh clip of a dish's step view.
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/library/Library.hpp"

namespace families_test {

// A clip showing a box at (x, y) of `parent`, centred on its origin or with
// its top left there.
inline std::shared_ptr<engine::MovieClip> box(const std::shared_ptr<engine::MovieClip>& parent, double x, double y,
                                              double w, double hgt, bool centred = false) {
    auto s = std::make_shared<engine::MovieClip>();
    s->graphics().beginFill(0x88AA44, 1);
    s->graphics().drawRect(centred ? -w / 2 : 0, centred ? -hgt / 2 : 0, w, hgt);
    s->graphics().endFill();
    s->setPosition(x, y);
    parent->addChild(s);
    return s;
}

// A new full-screen view on the scene, backed by a nearly clear box so that
// it takes presses anywhere.
inline std::shared_ptr<engine::MovieClip> boxView(engine::Sprite& scene) {
    auto view = std::make_shared<engine::MovieClip>();
    scene.addChild(view);
    box(view, 0, 0, 1920, 1080)->setAlpha(0.01);
    return view;
}

// A fresh clip of a step symbol, on the scene.
inline std::shared_ptr<engine::MovieClip> viewOf(const engine::Library& library, engine::Sprite& scene,
                                                 const char* symbol) {
    auto view = library.createClip(symbol);
    if (view) scene.addChild(view);
    return view;
}

// One of a view's children as a T (null when it is none or another class).
template <class T = engine::MovieClip>
std::shared_ptr<T> child(const engine::DisplayObjectContainer& view, const char* name) {
    return std::dynamic_pointer_cast<T>(view.getChildByName(name));
}

}  // namespace families_test
