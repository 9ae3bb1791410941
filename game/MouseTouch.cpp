/*
 * Swaps mouse event names for touch names according to one static flag, which init sets from the
 * system description and the touchscreen capability. Adding and removing both go through
 * eventName, so a pair of calls in the same mode meets the same name.
 */
#include "game/MouseTouch.hpp"

#include <array>
#include <utility>

#include "engine/app/Engine.hpp"
#include "engine/display/Stage.hpp"
#include "engine/system/SystemServices.hpp"

namespace game {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTouchNames = {{
    {engine::MouseEvent::MOUSE_DOWN, engine::TouchEvent::TOUCH_BEGIN},
    {engine::MouseEvent::MOUSE_MOVE, engine::TouchEvent::TOUCH_MOVE},
    {engine::MouseEvent::MOUSE_UP, engine::TouchEvent::TOUCH_END},
    {engine::MouseEvent::CLICK, engine::TouchEvent::TOUCH_TAP},
    {engine::MouseEvent::ROLL_OUT, engine::TouchEvent::TOUCH_OUT},
    {engine::MouseEvent::ROLL_OVER, engine::TouchEvent::TOUCH_OVER},
}};
}  // namespace

void MouseTouch::init() {
    const auto& caps = engine::system::SystemServices::current().capabilities();
    // Without a running engine the mode is still decided, but no stage is switched.
    engine::Engine* engine = engine::Engine::current();
    init(caps.os, caps.touchscreen, engine ? &engine->stage() : nullptr);
}

void MouseTouch::init(std::string_view osDescription, bool touchSupported, engine::Stage* stage) {
    // The search is case-sensitive, and a match gives mouse mode even with a touchscreen.
    touchMode_ = osDescription.find("Windows") == std::string_view::npos && touchSupported;
    // The stage is only ever switched towards touch here; mouse mode leaves its input mode as it
    // was.
    if (touchMode_ && stage) stage->setInputMode(engine::InputMode::Touch);
}

std::string_view MouseTouch::eventName(std::string_view mouseEventName) {
    if (!touchMode_) return mouseEventName;
    for (const auto& [mouse, touch] : kTouchNames) {
        if (mouse == mouseEventName) return touch;
    }
    // This view refers to the caller's own text, so it lasts only as long as that does.
    return mouseEventName;
}

engine::ListenerId MouseTouch::addEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                                std::weak_ptr<const void> receiver,
                                                engine::EventDispatcher::Handler listener) {
    return target.addEventListener(eventName(mouseEventName), std::move(receiver), std::move(listener));
}

bool MouseTouch::removeEventListener(engine::EventDispatcher& target, std::string_view mouseEventName,
                                     engine::ListenerId id) {
    return target.removeEventListener(eventName(mouseEventName), id);
}

void MouseTouch::resetForTests() { touchMode_ = false; }

}  // namespace game
