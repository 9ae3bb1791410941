#pragma once
#include <memory>
#include <vector>

#include "game/effect/ParticleSystem.hpp"
#include "game/ui/families/StepFamily.hpp"
#include "game/ui/families/ZonePourMember.hpp"

namespace game {

// The ZonePour family: a pouring tool is dragged; while the held clip (the
// tool or its proxy) lies in the zone it tilts, particles flow from it and
// the member's layers grow with the time poured; the pour time carries over
// from one hold to the next; at the duration the drag ends at once, even
// under a finger that is still down, and the tool leaves.
//
//   pour = ZonePour::create(view, row, guard(&Step::onPoured), guard(&Step::onPourGone));
//   pour->enable();           // when the tool has arrived
//   pour->tick(info);         // from the step's tick
//   pour->destroy();          // in the step's onDestroy
//
// Hooks: `onComplete` runs at the tick on which the time is reached, before
// the pour cleans up (the step moves its phase there); `onGone` when the
// tool has left (the next tool comes then).
class ZonePour : public StepFamily {
    struct Key {};

public:
    // 1: held outside the zone or not held; 2: pouring.
    static constexpr int HELD = 1;
    static constexpr int POURING = 2;

    static std::shared_ptr<ZonePour> create(std::shared_ptr<engine::MovieClip> view, ZonePourMember member,
                                            engine::tween::Callback onComplete = {},
                                            engine::tween::Callback onGone = {});
    ZonePour(Key, std::shared_ptr<engine::MovieClip> view, ZonePourMember member, engine::tween::Callback onComplete,
             engine::tween::Callback onGone);

    // The tool has arrived: pour time 0, the press effect, the drag
    // controller on the tool, the particle system when the member makes it
    // now, the slide hint.
    void enable();
    void tick(const TickInfo& info) override;

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onTouchAfter(DragCtrller& ctrller) override;
    void onMoveAfter(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    const ZonePourMember& member() const { return member_; }
    int objStatus() const { return objStatus_; }
    // Milliseconds poured so far in this pour (0 again once it is complete).
    int times() const { return times_; }
    bool isEnabled() const { return enabled_; }
    bool isComplete() const { return complete_; }
    bool hasLeft() const { return gone_; }
    // The running pour's particle system (null before it is made and after
    // the end).
    const std::shared_ptr<ParticleSystem>& particles() const { return particles_; }
    // The clip that follows the finger.
    const std::shared_ptr<engine::DisplayObject>& held() const;

protected:
    void onDestroy() override;

private:
    void makeParticles();
    void enterZone();
    void leaveZone();
    void complete();
    void onReleaseHome();
    void onExitDone();
    void startLoop();
    void stopLoop();

    ZonePourMember member_;
    engine::tween::Callback onComplete_;
    engine::tween::Callback onGone_;
    std::shared_ptr<ParticleSystem> particles_;
    // Every system this pour made, so destroy() ends one still emptying.
    std::vector<std::shared_ptr<ParticleSystem>> made_;
    int objStatus_ = HELD;
    int times_ = 0;
    bool enabled_ = false;
    bool complete_ = false;
    bool gone_ = false;
    bool touched_ = false;
};

}  // namespace game
