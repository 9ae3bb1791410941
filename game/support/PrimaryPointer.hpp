#pragma once
#include <functional>
#include <memory>

#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"

namespace game {

// Listeners for the primary pointer only, registered directly rather than
// through MouseTouch's name mapping: the mouse, or the first finger down while
// no other is. In mouse mode the stage sends mouse events (for touches: of
// the primary point only); in touch mode it sends touch events for every
// finger, so the touch forms are filtered to the primary point here.
class PrimaryPointer {
public:
    PrimaryPointer() = delete;

    using Handler = std::function<void(engine::PointerEvent&)>;

    // Press of the primary pointer ("mouseDown", or a primary "touchBegin").
    // The handler runs only while `receiver` lives.
    static void onPress(engine::EventDispatcher& target, std::weak_ptr<const void> receiver, Handler handler);
    // Click of the primary pointer ("click", or a primary "touchTap").
    static void onClick(engine::EventDispatcher& target, std::weak_ptr<const void> receiver, Handler handler);
};

}  // namespace game
