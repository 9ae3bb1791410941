/*
 * Moves a knob one way through Off, Waiting and On, and that state decides which calls still have
 * an effect. arm() attaches the press listener and requests the hint; the press takes both back
 * before the callback runs. Destruction while still waiting does the same cleanup, but without the
 * callback.
 */
#include "game/ui/families/StoveSwitch.hpp"

#include "engine/events/PointerEvent.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<StoveSwitch> StoveSwitch::create(std::shared_ptr<engine::MovieClip> view, StoveSwitchMember member,
                                                 engine::tween::Callback onOn) {
    auto s = std::make_shared<StoveSwitch>(Key{}, std::move(view), std::move(member), std::move(onOn));
    if (s->member_.knob) s->member_.knob->gotoAndStop(1);
    return s;
}

StoveSwitch::StoveSwitch(Key, std::shared_ptr<engine::MovieClip> view, StoveSwitchMember member,
                         engine::tween::Callback onOn)
    : StepFamily(std::move(view)), member_(std::move(member)), onOn_(std::move(onOn)) {}

void StoveSwitch::arm() {
    // A second call finds the state past Off and returns, so the listener, hint and log event are
    // not doubled. Without a knob the state stays Off.
    if (isDestroyed() || state_ != State::Off || !member_.knob) return;
    state_ = State::Waiting;
    MouseTouch::addEventListener(*member_.knob, engine::MouseEvent::MOUSE_DOWN, &StoveSwitch::onKnobDown,
                                 self<StoveSwitch>());
    if (member_.attract) member_.knob->play();
    if (member_.hint) HintController::getInstance()->showClick(member_.hint->at, member_.hint->delayMs, member_.hint->owner);
    if (!member_.analytics.empty()) LogApp::getInstance()->logEvent(member_.analytics);
}

void StoveSwitch::onKnobDown(engine::PointerEvent&) {
    if (StepInput::ended(view_.get())) return;
    if (isDestroyed() || state_ != State::Waiting) return;
    state_ = State::On;
    if (member_.hint) HintController::getInstance()->removeClick(member_.hint->owner);
    unlisten();
    member_.knob->gotoAndStop(member_.onFrame);
    if (!member_.sound.empty()) SoundCtrller::getInstance()->showFx(member_.sound, 1, {}, true);
    // Last, so a callback that destroys this switch finds the state, listener and frame already
    // settled.
    run(onOn_);
}

void StoveSwitch::unlisten() {
    if (member_.knob)
        MouseTouch::removeEventListener(*member_.knob, engine::MouseEvent::MOUSE_DOWN, &StoveSwitch::onKnobDown, this);
}

void StoveSwitch::onDestroy() {
    unlisten();
    // In Off no hint was requested, and in On the press has already removed it.
    if (state_ == State::Waiting && member_.hint) HintController::getInstance()->removeClick(member_.hint->owner);
}

}  // namespace game
