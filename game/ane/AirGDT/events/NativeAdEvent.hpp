#pragma once
#include <memory>
#include <string>

#include "engine/events/Event.hpp"

namespace game {

// The ad bridge's report that a native ad is complete.
class NativeAdEvent : public engine::Event {
public:
    static constexpr const char* AD_COMPLETE = "ad_complete";

    explicit NativeAdEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable) {}
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<NativeAdEvent>(*this); }
};

}  // namespace game
