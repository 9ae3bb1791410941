#pragma once
#include <memory>

#include "game/controller/DragCallbackListener.hpp"

namespace game {

// The adapter every step hands its DragCtrller: it forwards the six drag
// callbacks to an owner (the step) that it holds weakly, so a controller kept
// by its step makes no cycle. While the owner lives each call goes to the
// owner's own override (or the interface's default where it has none); once the
// owner is gone, or after destroy(), a Before call allows and an After call does
// nothing.
//
// The owner is kept alive for the length of each forwarded call, so a step may
// drop its last owner from inside its own callback.
class DragCallback : public DragCallbackListener {
public:
    // The owner: a shared or weak pointer to the step (any class that
    // implements DragCallbackListener).
    explicit DragCallback(std::weak_ptr<DragCallbackListener> callbackObj) : callbackObj_(std::move(callbackObj)) {}

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    bool onMoveBefore(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller& ctrller) override;
    bool onStopBefore(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    // Forgets the owner; idempotent. An owner that destroys both its
    // controller and this adapter destroys the controller first.
    void destroy() { callbackObj_.reset(); }
    bool hasOwner() const { return !callbackObj_.expired(); }

private:
    std::weak_ptr<DragCallbackListener> callbackObj_;
};

}  // namespace game
