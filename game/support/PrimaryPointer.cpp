/*
 * Registers one handler under both a mouse event type and its touch counterpart, so whichever of
 * the two the target hears reaches the same function. Press and click differ only in the pair of
 * types they pass on.
 */
#include "game/support/PrimaryPointer.hpp"

namespace game {
namespace {

void listen(engine::EventDispatcher& target, const char* mouseType, const char* touchType,
            std::weak_ptr<const void> receiver, PrimaryPointer::Handler handler) {
    // Both listeners share one copy of the handler, so state it captures by value stays common to
    // them.
    auto shared = std::make_shared<PrimaryPointer::Handler>(std::move(handler));
    target.addEventListener(mouseType, receiver, [shared](engine::Event& e) {
        if (auto* p = dynamic_cast<engine::MouseEvent*>(&e)) (*shared)(*p);
    });
    target.addEventListener(touchType, receiver, [shared](engine::Event& e) {
        auto* t = dynamic_cast<engine::TouchEvent*>(&e);
        if (t && t->isPrimaryTouchPoint) (*shared)(*t);
    });
}

}  // namespace

void PrimaryPointer::onPress(engine::EventDispatcher& target, std::weak_ptr<const void> receiver, Handler handler) {
    listen(target, engine::MouseEvent::MOUSE_DOWN, engine::TouchEvent::TOUCH_BEGIN, std::move(receiver),
           std::move(handler));
}

void PrimaryPointer::onClick(engine::EventDispatcher& target, std::weak_ptr<const void> receiver, Handler handler) {
    listen(target, engine::MouseEvent::CLICK, engine::TouchEvent::TOUCH_TAP, std::move(receiver), std::move(handler));
}

}  // namespace game
