/*
 * Shows a lamp that switches between its two frames when tapped.
 */
#include "game/ui/Lamp.hpp"

#include "engine/library/Library.hpp"
#include "game/MouseTouch.hpp"

namespace game {

void Lamp::bind(engine::Library& library) { library.bindClass<Lamp>(SYMBOL); }

void Lamp::onCreated() {
    MovieClip::onCreated();
    gotoAndStop(2);
    MouseTouch::addEventListener(*this, "click", &Lamp::onTap, sharedAs<Lamp>());
}

// 3 - 2 = 1 and 3 - 1 = 2, so a tap swaps the frames.
void Lamp::onTap(engine::PointerEvent&) { gotoAndStop(3 - currentFrame()); }

}  // namespace game
