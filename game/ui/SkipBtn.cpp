#include "game/ui/SkipBtn.hpp"

#include <limits>

#include "engine/library/Library.hpp"
#include "game/MouseTouch.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void SkipBtn::bind(engine::Library& library) { library.bindClass<SkipBtn>(SYMBOL); }

void SkipBtn::onCreated() {
    MovieClip::onCreated();
    stop();
    // Ahead of every other listener of the press on the button itself, so
    // stopping it here keeps it from all of them.
    addEventListener(MouseTouch::eventName("mouseDown"), weak_from_this(),
                     [this](engine::Event& e) { onPress(e); }, std::numeric_limits<int>::max());
}

void SkipBtn::onPress(engine::Event& e) {
    e.stopImmediatePropagation();
    // Keep the button alive through its own event (a listener may remove it).
    auto self = shared_from_this();
    ExEvent skip(SKIP, {}, true);
    dispatchEvent(skip);
}

}  // namespace game
