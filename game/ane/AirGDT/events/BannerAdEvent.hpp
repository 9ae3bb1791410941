#pragma once
#include <memory>
#include <string>

#include "engine/events/Event.hpp"

namespace game {

// The ad bridge's report that a banner is shown, with the space it takes.
class BannerAdEvent : public engine::Event {
public:
    static constexpr const char* BANNER_RECEIVED = "banner received";

    BannerAdEvent(std::string type, int screenWidth, int adHeight, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable), screenWidth(screenWidth), adHeight(adHeight) {}
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<BannerAdEvent>(*this); }

    // Screen pixels.
    int screenWidth = 0;
    int adHeight = 0;
};

}  // namespace game
