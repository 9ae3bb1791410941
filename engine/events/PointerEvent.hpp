#pragma once
#include <memory>
#include <string>

#include "engine/events/Event.hpp"

namespace engine {

// Common base of mouse and touch events: where the pointer is. stageX/stageY
// are stage pixels; localX/localY are the same point in the target's own
// coordinates (computed when the stage dispatches the event).
class PointerEvent : public Event {
public:
    PointerEvent(std::string type, bool bubbles, double stageX, double stageY, double localX = 0, double localY = 0)
        : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<PointerEvent>(*this); }

    // True for touch events; mouse events have no touch point id.
    virtual bool isTouch() const { return false; }
    // The touch point id, or -1 for a mouse event.
    virtual int pointId() const { return -1; }

    double stageX = 0;
    double stageY = 0;
    double localX = 0;
    double localY = 0;
};

// Mouse input (and a touch screen in mouse mode, for its primary point).
class MouseEvent : public PointerEvent {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, bool buttonDown = false)
        : PointerEvent(std::move(type), bubbles, stageX, stageY), buttonDown(buttonDown) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

    bool buttonDown = false;
};

// Touch input (and the mouse in touch mode, as point 0). Every event of one
// finger, from touch begin to touch end, carries the same touchPointID.
class TouchEvent : public PointerEvent {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_TAP = "touchTap";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_OUT = "touchOut";

    TouchEvent(std::string type, bool bubbles, int touchPointID, bool isPrimaryTouchPoint, double stageX,
               double stageY)
        : PointerEvent(std::move(type), bubbles, stageX, stageY),
          touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TouchEvent>(*this); }
    bool isTouch() const override { return true; }
    int pointId() const override { return touchPointID; }

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
};

}  // namespace engine
