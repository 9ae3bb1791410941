/*
 * Passes drag callbacks on to a weakly held owner. Each call locks the owner anew, so one that
 * dies between two callbacks is noticed at the next. The fallback answer of true lets a drag run
 * on and finish without its owner.
 */
#include "game/controller/DragCallback.hpp"

namespace game {

bool DragCallback::onTouchBefore(DragCtrller& ctrller) {
    auto owner = callbackObj_.lock();
    return owner ? owner->onTouchBefore(ctrller) : true;
}

void DragCallback::onTouchAfter(DragCtrller& ctrller) {
    if (auto owner = callbackObj_.lock()) owner->onTouchAfter(ctrller);
}

bool DragCallback::onMoveBefore(DragCtrller& ctrller) {
    auto owner = callbackObj_.lock();
    return owner ? owner->onMoveBefore(ctrller) : true;
}

void DragCallback::onMoveAfter(DragCtrller& ctrller) {
    if (auto owner = callbackObj_.lock()) owner->onMoveAfter(ctrller);
}

bool DragCallback::onStopBefore(DragCtrller& ctrller) {
    auto owner = callbackObj_.lock();
    return owner ? owner->onStopBefore(ctrller) : true;
}

void DragCallback::onStopAfter(DragCtrller& ctrller) {
    if (auto owner = callbackObj_.lock()) owner->onStopAfter(ctrller);
}

}  // namespace game
