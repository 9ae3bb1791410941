#pragma once
#include <memory>

#include "engine/events/PointerEvent.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/families/StoveSwitchMember.hpp"

namespace game {

// The StoveSwitch family: the stove knob, stopped on its first frame, waits
// for a press once armed (it plays its attract animation and a click hint is
// requested); the press removes the hint, stops the listening, shows the on
// frame and plays the member's sound; onOn runs then (the step brings in its
// first tool).
//
//   knob = StoveSwitch::create(view, row, guard(&Step::onStoveOn));
//   knob->arm();        // when the knob starts waiting
//   knob->destroy();    // in the step's onDestroy
class StoveSwitch : public StepFamily {
    struct Key {};

public:
    enum class State { Off, Waiting, On };

    static std::shared_ptr<StoveSwitch> create(std::shared_ptr<engine::MovieClip> view, StoveSwitchMember member,
                                               engine::tween::Callback onOn = {});
    StoveSwitch(Key, std::shared_ptr<engine::MovieClip> view, StoveSwitchMember member, engine::tween::Callback onOn);

    // The knob starts waiting for its press. Once only.
    void arm();
    State state() const { return state_; }
    const StoveSwitchMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void onKnobDown(engine::PointerEvent& e);
    void unlisten();

    StoveSwitchMember member_;
    engine::tween::Callback onOn_;
    State state_ = State::Off;
};

}  // namespace game
