#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"

namespace engine {
class Stage;
}

namespace game {

// The one place where the game registers pointer listeners. Code always names
// the mouse events ("mouseDown", "mouseMove", "mouseUp", "click", "rollOut",
// "rollOver"); in touch mode the matching touch events are registered instead
// ("touchBegin", "touchMove", "touchEnd", "touchTap", "touchOut", "touchOver").
// Listeners therefore take engine::PointerEvent (or engine::Event) and read the
// stage point from it, and the touch point id where the event is a touch event.
//
// The mode is decided once, by init; registrations made before init use the
// mouse names. A listener must be removed under the mode it was added in; as
// the mode never changes after init, that holds by itself.
class MouseTouch {
public:
    MouseTouch() = delete;

    // Touch mode when the operating-system description does not contain
    // "Windows" and the device supports touch; the stage then sends touch
    // events with their point ids. Reads the running engine's capabilities.
    static void init();
    // The same from given values (a null stage is left alone).
    static void init(std::string_view osDescription, bool touchSupported, engine::Stage* stage);

    static bool touchMode() { return touchMode_; }
    // The event name registered for a mouse event name (names outside the six
    // pass unchanged).
    static std::string_view eventName(std::string_view mouseEventName);

    // A member function of a shared receiver, held weakly (see EventDispatcher).
    template <class R, class E>
        requires std::same_as<E, engine::Event> || std::same_as<E, engine::PointerEvent>
    static void addEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                 void (R::*listener)(E&), const std::shared_ptr<R>& receiver) {
        target.addEventListener(eventName(mouseEventName), listener, receiver);
    }
    template <class R, class E>
        requires std::same_as<E, engine::Event> || std::same_as<E, engine::PointerEvent>
    static bool removeEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                    void (R::*listener)(E&), const R* receiver) {
        return target.removeEventListener(eventName(mouseEventName), listener, receiver);
    }

    // A function object called only while `receiver` lives; the id removes it.
    static engine::ListenerId addEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                               std::weak_ptr<const void> receiver,
                                               engine::EventDispatcher::Handler listener);
    static bool removeEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                    engine::ListenerId id);

    // Mouse mode again. Tests only.
    static void resetForTests();

private:
    static inline bool touchMode_ = false;
};

}  // namespace game
