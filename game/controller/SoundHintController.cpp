/*
 * Keeps a single timestamp of the last player activity, which stage presses and moves and
 * reactive() all refresh through touch(), on one shared instance made at first use.
 */
#include "game/controller/SoundHintController.hpp"

#include "engine/display/DisplayObject.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/getTimer.hpp"

namespace game {

namespace {
std::shared_ptr<SoundHintController>& instanceSlot() {
    static std::shared_ptr<SoundHintController> instance;
    return instance;
}
}  // namespace

std::shared_ptr<SoundHintController> SoundHintController::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_shared<SoundHintController>(Key{});
    return slot;
}

// Drops only the slot's reference: a holder of the old pointer keeps that object, while the next
// getInstance() makes a new one.
void SoundHintController::resetForTests() { instanceSlot() = nullptr; }

void SoundHintController::init(const std::shared_ptr<engine::DisplayObject>& stage) {
    if (!stage) return;
    // Needs an owner: shared_from_this() throws unless a shared_ptr holds the object, as
    // getInstance() ensures.
    auto self = shared_from_this();
    MouseTouch::addEventListener(*stage, engine::MouseEvent::MOUSE_DOWN, &SoundHintController::onActivity, self);
    MouseTouch::addEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &SoundHintController::onActivity, self);
}

void SoundHintController::reactive() { touch(); }

void SoundHintController::clear() { waiting_ = false; }

void SoundHintController::pause() { waiting_ = false; }

void SoundHintController::onActivity(engine::PointerEvent&) { touch(); }

void SoundHintController::touch() { lastActivity_ = getTimer(); }

}  // namespace game
