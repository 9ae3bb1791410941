#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/events/Event.hpp"

namespace game {

// The ad bridge's reports about a rewarded video.
class VideoAdEvent : public engine::Event {
public:
    // The video ended; extraData holds `complete` (watched to its end).
    static constexpr const char* VIDEO_COMPLETE = "video_complete";
    // Any other video report; extraData holds `message` (the report's own
    // event name) and `extra` (its extra data, as sent).
    static constexpr const char* VIDEO_Event = "video_event";

    VideoAdEvent(std::string type, nlohmann::json extraData, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable), extraData(std::move(extraData)) {}
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<VideoAdEvent>(*this); }

    nlohmann::json extraData = nlohmann::json::object();
};

}  // namespace game
