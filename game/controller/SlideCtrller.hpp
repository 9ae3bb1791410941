#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

// Drag-to-scroll of a clip's own x or y between two bounds: every press on
// the clip scrolls at once (no threshold, no tap), the property follows the
// finger (RUBBER_BAND of the movement while it is at or beyond a bound), and
// on release it springs back to a bound it is beyond (SPRING_BACK_SEC,
// quadratic ease-out) or runs on by inertia on the Ticker (speed x DECAY per
// tick, clamped at the bounds, stopping below MIN_SPEED_PER_SEC). A press
// stops the inertia, not a
// spring-back.
//
// Presses, moves and releases are heard on the clip itself, so a release
// outside the clip is not seen: the clip stays where the last move left it
// until the next press. Moves and releases of other touch points are ignored.
// It sends no events.
//
// Make it with create(); the owner keeps it. Listeners and the Ticker hold it
// weakly; the spring-back tween holds the clip. destroy() stops listening and
// stops the inertia (idempotent).
//
// The scrolling numbers live here and ScrollBase uses them too.
class SlideCtrller : public engine::EventDispatcher {
    struct Key {};

public:
    // Share of the finger's movement while at or beyond a bound.
    static constexpr double RUBBER_BAND = 0.5;
    // Seconds of the spring-back to a bound.
    static constexpr double SPRING_BACK_SEC = 0.3;
    // Inertia speed kept per tick.
    static constexpr double DECAY = 0.7;
    // Inertia stops below this speed, units per second.
    static constexpr double MIN_SPEED_PER_SEC = 10;

    // Starts listening for presses on `view`. `direction` names the property,
    // "x" or "y" (anything else is taken as "y", traced).
    static std::shared_ptr<SlideCtrller> create(std::shared_ptr<engine::DisplayObject> view, std::string direction,
                                                double initVal, double minVal, double maxVal);
    SlideCtrller(Key, std::shared_ptr<engine::DisplayObject> view, std::string direction, double initVal,
                 double minVal, double maxVal);
    ~SlideCtrller() override;

    // Sets the property to initVal at once.
    void reset();
    // Stops listening and stops the inertia. Idempotent.
    void destroy();

    const std::shared_ptr<engine::DisplayObject>& view() const { return view_; }
    bool inertiaRunning() const { return inertia_; }
    double scrollSpeed() const { return scrollSpeed_; }

    // Speed of a move of d units in dt whole ms; two moves within the same
    // millisecond give NaN without movement and an infinite speed with it.
    static double moveSpeed(double d, std::uint32_t dtMs);
    // One inertia tick of `dtMs`: value += sign x speed x dt (a speed that is
    // not a number counts as 0), clamped at the bounds; then speed x DECAY.
    // False when the inertia ends (at a bound, or too slow).
    static bool inertiaStep(double& value, double& speed, double dtMs, double minVal, double maxVal, double sign);

private:
    void onDown(engine::PointerEvent& e);
    void onMove(engine::PointerEvent& e);
    void onUp(engine::PointerEvent& e);
    void checkScroll(const TickInfo& info);
    bool isOwnPointer(const engine::PointerEvent& e) const;
    engine::Point toParent(const engine::PointerEvent& e) const;
    double value() const;
    void setValue(double v);
    void stopInertia();
    void unlistenMoves();
    std::shared_ptr<SlideCtrller> self();

    std::shared_ptr<engine::DisplayObject> view_;
    std::string direction_;
    double initVal_, minVal_, maxVal_;
    engine::Point touchedPt_;
    engine::Point lastPt_;
    double scrollSpeed_ = 0;
    std::uint32_t lastStamp_ = 0;
    int touchId_ = -1;
    bool inertia_ = false;
    bool listening_ = false;
    bool destroyed_ = false;
};

}  // namespace game
