#pragma once
#include <chrono>

namespace engine::system {

// Source of engine time in milliseconds. Engine time starts at 0 when the clock
// is made and never goes back. Everything timed in the engine (tweens, sound
// ends, request time limits, frame pacing) reads one injected clock, so tests
// step time exactly with a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

// Wall-independent monotonic clock for real runs.
class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Clock that moves only when told; used by the harness and headless runs.
class ManualClock final : public Clock {
public:
    double nowMs() const override { return now_; }
    // Moves time forward by ms (negative values are ignored: time never goes back).
    void advance(double ms) {
        if (ms > 0) now_ += ms;
    }
    void set(double ms) {
        if (ms > now_) now_ = ms;
    }

private:
    double now_ = 0;
};

}  // namespace engine::system
