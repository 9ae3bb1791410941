#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

// The attention pulse of a Done button: after `delay` ms of Ticker time the
// view's scale swells to PULSE_SCALE and back in PULSE_SEC each way, without end, until
// stop(). A later scale tween of the same view takes the pulse over (tweens
// overwrite by property), so a second pulse on the same button or a press
// effect ends this one.
//
// The owner keeps the pulse and calls stop(); dropping it without stop() only
// ends the waiting (the Ticker holds it weakly) and leaves a running pulse
// running, so that a newer pulse on the same view is never disturbed.
class DouDongHint : public std::enable_shared_from_this<DouDongHint> {
    struct Key {};

public:
    static constexpr double PULSE_SCALE = 1.12;
    static constexpr double PULSE_SEC = 0.5;

    // Registers on the Ticker at once. `offset` is accepted and has no effect.
    static std::shared_ptr<DouDongHint> create(std::shared_ptr<engine::DisplayObject> view, int delay,
                                               double offset = 80);
    DouDongHint(Key, std::shared_ptr<engine::DisplayObject> view, int delay);

    // Unregisters (also while waiting), kills every tween of the view, sets
    // its scale to 1 and forgets it. A second call does nothing.
    void stop();

    bool isWaiting() const { return waiting_; }
    bool isStopped() const { return !view_; }
    const std::shared_ptr<engine::DisplayObject>& view() const { return view_; }

private:
    void onTick(const TickInfo& info);

    std::shared_ptr<engine::DisplayObject> view_;
    std::int64_t delay_;
    bool waiting_ = true;
};

}  // namespace game
