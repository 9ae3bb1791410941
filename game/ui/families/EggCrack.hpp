#pragma once
#include <memory>

#include "game/ui/families/EggCrackMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The EggCrack family: the egg is dragged and accepted on any release,
// wherever it is (there is no target test); it flies to the crack clip,
// which shows, plays from frame 1 with its sound and, at its last frame,
// stops and gives way to the yolk layer in the bowl; then `onDone` runs.
class EggCrack : public StepFamily {
    struct Key {};

public:
    enum class State { Waiting, Enabled, Flying, Cracking, Done };

    static std::shared_ptr<EggCrack> create(std::shared_ptr<engine::MovieClip> view, EggCrackMember member,
                                            engine::tween::Callback onDone = {});
    EggCrack(Key, std::shared_ptr<engine::MovieClip> view, EggCrackMember member, engine::tween::Callback onDone);

    // The egg has arrived: press effect, drag controller, slide hint.
    void enable();

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    State state() const { return state_; }
    const EggCrackMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    const std::shared_ptr<engine::DisplayObject>& egg() const { return member_.egg ? member_.egg : member_.holder; }
    void onLanded();
    void onCrackEnd();

    EggCrackMember member_;
    engine::tween::Callback onDone_;
    State state_ = State::Waiting;
};

}  // namespace game
