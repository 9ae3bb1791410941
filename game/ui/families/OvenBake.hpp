#pragma once
#include <memory>

#include "engine/events/PointerEvent.hpp"
#include "game/ui/families/OvenBakeMember.hpp"
#include "game/ui/families/StepFamily.hpp"

namespace game {

// The OvenBake family: the tray rises into view; a press anywhere on the
// step drags it (the drag is made on the whole view) and any release sends
// it into the oven; the door closes and the switch waits for a press, which
// starts the countdown: at each change of the whole seconds left (cut) the
// count is spoken ("sd_countdown", immediate), the text shows the seconds
// left rounded up, and the member's layers follow a = 1 - t / bakeMs. When
// the time is up the oven opens and the tray comes out.
//
// Hooks: onArrived (the tray is up and draggable), onFire (the switch is
// on), onEnd (on the last baking tick, or when the tray is out, as the
// member says).
class OvenBake : public StepFamily {
    struct Key {};

public:
    static constexpr int STEP_IDLE = 1;
    static constexpr int STEP_FIRE = 2;
    static constexpr const char* COUNTDOWN_SOUND = "sd_countdown";

    struct Hooks {
        engine::tween::Callback onArrived;
        engine::tween::Callback onFire;
        engine::tween::Callback onEnd;
    };

    static std::shared_ptr<OvenBake> create(std::shared_ptr<engine::MovieClip> view, OvenBakeMember member,
                                            Hooks hooks = {});
    OvenBake(Key, std::shared_ptr<engine::MovieClip> view, OvenBakeMember member, Hooks hooks);

    // The starting state and the tray's entry.
    void begin();
    void tick(const TickInfo& info) override;

    bool onTouchBefore(DragCtrller& ctrller) override;
    void onStopAfter(DragCtrller& ctrller) override;

    // The seconds the text shows for `ms` left: rounded up, in whole numbers;
    // 0 for any time at or below 0 (never "-0" nor a negative count).
    static int secondsShown(int ms);
    // The whole seconds left, cut towards zero.
    static int wholeSeconds(int ms) { return ms / 1000; }

    int phase() const { return phase_; }
    int times() const { return times_; }
    bool switchListening() const { return switchListening_; }
    bool isOut() const { return out_; }
    const OvenBakeMember& member() const { return member_; }

protected:
    void onDestroy() override;

private:
    void onTrayUp();
    void onInOven();
    void onSwitch(engine::PointerEvent& e);
    void onTrayOut();
    void unlistenSwitch();

    OvenBakeMember member_;
    Hooks hooks_;
    int phase_ = STEP_IDLE;
    int times_ = 0;
    bool dragged_ = false;
    bool switchListening_ = false;
    bool out_ = false;
    bool ended_ = false;
};

}  // namespace game
