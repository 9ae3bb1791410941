/*
 * Builds events and offers typed views of their targets; the casts give null for an empty handle
 * or a non-display object.
 */
#include "engine/events/Event.hpp"

#include "engine/display/DisplayObject.hpp"

namespace engine {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

// Only the type and two flags carry over; target, phase and stop state start fresh.
std::unique_ptr<Event> Event::clone() const {
    auto e = std::make_unique<Event>(type_, bubbles_, cancelable_);
    return e;
}

std::shared_ptr<DisplayObject> Event::targetObject() const { return std::dynamic_pointer_cast<DisplayObject>(target_); }

std::shared_ptr<DisplayObject> Event::currentTargetObject() const {
    return std::dynamic_pointer_cast<DisplayObject>(currentTarget_);
}

}  // namespace engine
