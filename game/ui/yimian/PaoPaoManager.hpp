#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/yimian/WaterPaoPao.hpp"

namespace game {

// Bubbles that appear, swell and rise in boiling liquid. The container draws
// nothing itself; its origin is the centre of the boil, and the bubbles stand
// in a square of side SPREAD centred on it.
//
// The owner adds it to its view, calls start() once, forwards every tick of its
// own (the effect keeps no timer: without ticks the bubbles freeze) and may
// stop() it. Over the first RAMP_MS of ticks the boil grows stronger: bigger
// bubbles (maxScale), made more often (createInterval, in ms) and more of
// them at once (maxParticles), each moving linearly from its weakest to its
// strongest value. While running, a bubble that collapses is placed and
// started again rather than made anew, so after the ramp nothing is
// allocated per tick; after stop() none is made and each one is removed when
// it collapses. The container itself stays where the owner put it. It takes
// no pointer input.
class PaoPaoManager : public engine::Sprite {
public:
    // Ticks summed to this (ms) end the ramp and make isComplete() true.
    static constexpr std::int64_t RAMP_MS = 5000;
    // Width of the square the bubbles are placed in, around the origin.
    static constexpr double SPREAD = 250;
    // A bubble's end scale lies within this share of the current maxScale,
    // either way.
    static constexpr double END_SCALE_SPREAD = 0.3;

    PaoPaoManager();

    // A fresh run: no bubbles, the weakest boil, nothing stopped.
    void start();
    // Advances the effect by the tick's dt (ms).
    void tick(const TickInfo& info);
    // True once the ticks since start() sum to at least RAMP_MS (stopped or not).
    bool isComplete() const { return times_ >= RAMP_MS; }
    // No new bubble from now on; each one is removed once it collapses.
    void stop() { isStop_ = true; }

    double maxScale() const { return maxScale_; }
    unsigned maxParticles() const { return maxParticles_; }
    int createInterval() const { return createInterval_; }
    std::int64_t times() const { return times_; }
    bool isStop() const { return isStop_; }
    // The bubbles, in creation order.
    const std::vector<std::shared_ptr<WaterPaoPao>>& items() const { return items_; }

private:
    // A random place in the square around the origin and a random end scale
    // (uniform, END_SCALE_SPREAD either way of the current maxScale).
    void placeAndStart(WaterPaoPao& bubble) const;

    double maxScale_ = 0.5;
    unsigned maxParticles_ = 5;
    int createInterval_ = 1000;
    std::vector<std::shared_ptr<WaterPaoPao>> items_;
    std::int64_t lastCreate_ = 0;
    std::int64_t times_ = 0;
    bool isStop_ = false;
};

}  // namespace game
