/*
 * Runs the boil on tick time alone. Each tick first advances the living bubbles, then may add one,
 * and only then moves the ramp on. Collapsed bubbles are reused until stop() is called, so the
 * list shrinks only after that.
 */
#include "game/ui/yimian/PaoPaoManager.hpp"

#include "game/ExMath.hpp"
#include "game/support/makeBoundClip.hpp"

namespace game {

PaoPaoManager::PaoPaoManager() {
    setName("paoPaoManager");
    setMouseEnabled(false);
    setMouseChildren(false);
}

void PaoPaoManager::start() {
    for (auto& b : items_) removeChild(b);
    items_.clear();
    maxScale_ = 0.5;
    maxParticles_ = 5;
    createInterval_ = 1000;
    lastCreate_ = 0;
    times_ = 0;
    isStop_ = false;
}

void PaoPaoManager::placeAndStart(WaterPaoPao& bubble) const {
    bubble.setX(SPREAD * ExMath::getRandom());
    bubble.setY(SPREAD * ExMath::getRandom());
    // Dividing by 0.5 stretches a random value of -0.5..0.5 to -1..1; with maxScale_ at 1 the end
    // scale lies between 0.7 and 1.3.
    bubble.start(maxScale_ * (1 + ExMath::getRandom() / 0.5 * END_SCALE_SPREAD));
}

void PaoPaoManager::tick(const TickInfo& info) {
    // Newest first, so removing one leaves the rest of the walk in place.
    for (auto i = items_.size(); i-- > 0;) {
        auto bubble = items_[i];
        bubble->tick(info);
        if (!bubble->isComplete) continue;
        if (isStop_) {
            removeChild(bubble);
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            placeAndStart(*bubble);
        }
    }

    // The creation test uses the ramp values of the previous tick.
    lastCreate_ += info.dt;
    // One tick adds at most one bubble, however large dt is: the reset to 0 drops any surplus
    // time.
    if (!isStop_ && lastCreate_ >= createInterval_ && items_.size() < maxParticles_) {
        lastCreate_ = 0;
        auto bubble = makeBoundClip<WaterPaoPao>(WaterPaoPao::SYMBOL,
                                                 "PaoPaoManager: no library symbol \"WaterPaoPao\"; an empty bubble is used");
        placeAndStart(*bubble);
        items_.push_back(bubble);
        addChild(bubble);
    }

    times_ += info.dt;
    if (times_ <= RAMP_MS) {
        const double t = static_cast<double>(times_);
        // Halfway, at t = 2500, this gives a scale of 0.75, an interval of 525 ms and 12 bubbles
        // (12.5 cut down).
        maxScale_ = 0.5 + t / 10000.0;
        createInterval_ = static_cast<int>(1000.0 - 950.0 * t / 5000.0);
        maxParticles_ = static_cast<unsigned>(5.0 + 15.0 * t / 5000.0);
    }
}

}  // namespace game
