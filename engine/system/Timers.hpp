#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"

namespace engine::system {

class Timers;

// Handle of one one-shot timer. The object that starts a timer keeps the handle
// as a member: destroying or resetting the handle cancels the timer, so a notice
// never reaches an owner that is gone. Move-only; a default handle is idle.
class OneShotTimer {
public:
    OneShotTimer() = default;
    ~OneShotTimer() { cancel(); }
    OneShotTimer(OneShotTimer&& other) noexcept;
    OneShotTimer& operator=(OneShotTimer&& other) noexcept;
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    // Stops the timer; its notice will not run, even if it was already due and
    // queued. Safe from inside the notice itself and on an idle handle.
    void cancel();
    // True from start until the notice has run or the timer was cancelled.
    bool pending() const;

private:
    friend class Timers;
    struct State;
    explicit OneShotTimer(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// One-shot timers on the engine clock. A timer is due once the clock reaches
// its start time plus its delay; `update()` (called by the frame loop every
// frame, before MainQueue::drain) posts the notices of due timers to the main
// queue in order of their due time, ties in order of start. A notice therefore
// always runs between frames, never inside `start` or `update`.
class Timers {
public:
    // The clock and queue must outlive the timers.
    Timers(const Clock& clock, MainQueue& queue) : clock_(clock), queue_(queue) {}
    Timers(const Clock&&, MainQueue&) = delete;

    // Starts a timer of `delayMs` engine milliseconds (negative counts as 0).
    [[nodiscard]] OneShotTimer start(double delayMs, std::function<void()> notice);
    void update();
    // Timers started and neither fired nor cancelled.
    std::size_t pending() const;
    const Clock& clock() const { return clock_; }

private:
    const Clock& clock_;
    MainQueue& queue_;
    std::uint64_t nextSeq_ = 0;
    std::multimap<std::pair<double, std::uint64_t>, std::weak_ptr<OneShotTimer::State>> due_;
};

}  // namespace engine::system
