#pragma once
#include <memory>
#include <string>

#include "engine/events/Event.hpp"

namespace game {

// The ad bridge's report that an interstitial is closed, or that none was shown.
class InterstitialAdEvent : public engine::Event {
public:
    static constexpr const char* AD_COMPLETE = "interstitial_complete";

    InterstitialAdEvent(std::string type, bool adShowed, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable), adShowed(adShowed) {}
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<InterstitialAdEvent>(*this); }

    // An ad was actually shown.
    bool adShowed = false;
};

}  // namespace game
