#pragma once
#include <memory>
#include <vector>

#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/ReleaseDropMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The ReleaseDrop family: a bowl, pack or tray is dragged with its grab
// offset and accepted on any release, wherever it is (there is no target
// test); the drag ends for good, the clip flies to its fixed place and the
// transfer runs. With a stream member the transfer is built in: a particle
// stream and layers driven by the time on the ticks, for the member's
// duration; at its end the stream stops, the clip leaves and onTransferred
// runs. Other members script their transfer in onArrived.
//
// Hooks: onReleased (the flight has started), onArrived (the clip is at its
// place), onTransferred (the stream has ended), onPressed (a press took the
// clip).
class ReleaseDrop : public StepFamily {
    struct Key {};

public:
    enum class State { Waiting, Enabled, Flying, Transferring, Done };

    struct Hooks {
        engine::tween::Callback onReleased{};
        engine::tween::Callback onArrived{};
        engine::tween::Callback onTransferred{};
        // At every accepted press, after the family's own press handling.
        engine::tween::Callback onPressed{};
    };

    static std::shared_ptr<ReleaseDrop> create(std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member,
                                               Hooks hooks);
    // Without hooks.
    static std::shared_ptr<ReleaseDrop> create(std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member);
    ReleaseDrop(Key, std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member, Hooks hooks);

    // The clip has arrived: the drag controller on it and the slide hint.
    void enable();
    void tick(const TickInfo& info) override;
    // Sends the clip out as the member's exit says (the stream does this by
    // itself); `then` runs when it is out.
    void leave(engine::tween::Callback then = {});

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    State state() const { return state_; }
    // Milliseconds of the stream so far.
    int times() const { return times_; }
    bool isStart() const { return state_ == State::Transferring && member_.stream.has_value(); }
    const std::shared_ptr<ParticleSystem>& particles() const { return particles_; }
    const ReleaseDropMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    // The clip that flies (the transfer clip where the member has one).
    const std::shared_ptr<engine::DisplayObject>& flier() const {
        return member_.transferClip ? member_.transferClip : member_.clip;
    }
    void onLanded();
    void endStream();

    ReleaseDropMember member_;
    Hooks hooks_;
    std::shared_ptr<ParticleSystem> particles_;
    State state_ = State::Waiting;
    int times_ = 0;
};

}  // namespace game
