#pragma once

namespace game {

class DragCtrller;

// The six moments of a drag, as a DragCtrller reports them to its owner. Each
// receives the controller, through which the owner reads touchedPt and reads or
// sets movedTarget. Every operation has a default: a Before operation allows
// (true), an After operation does nothing, so an owner overrides only the ones
// it needs.
//
// A step usually implements this interface itself and hands the controller a
// DragCallback over itself (which holds the step weakly); a step that gives
// itself to the controller directly makes a cycle that only the controller's
// destroy() breaks.
class DragCallbackListener {
public:
    virtual ~DragCallbackListener() = default;

    // A press on the controller's view; false refuses it (no drag starts).
    virtual bool onTouchBefore(DragCtrller& ctrller) { return true; }
    // The drag has started; the grab offset is taken.
    virtual void onTouchAfter(DragCtrller& ctrller) {}
    // A move of the dragging pointer; false ignores this move.
    virtual bool onMoveBefore(DragCtrller& ctrller) { return true; }
    // The moved object has taken its new position.
    virtual void onMoveAfter(DragCtrller& ctrller) {}
    // The release of the dragging pointer; false ignores it and the drag goes on.
    virtual bool onStopBefore(DragCtrller& ctrller) { return true; }
    // The drag has ended; movedTarget still names the moved object.
    virtual void onStopAfter(DragCtrller& ctrller) {}
};

}  // namespace game
