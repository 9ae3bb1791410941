#pragma once
#include <memory>
#include <string>

#include "engine/events/Event.hpp"

namespace game {

// The ad bridge's report that the start-up splash ad is over (shown or not).
class SplashAdEvent : public engine::Event {
public:
    static constexpr const char* AD_COMPLETE = "splash_complete";

    explicit SplashAdEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable) {}
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<SplashAdEvent>(*this); }
};

}  // namespace game
