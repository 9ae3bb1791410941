#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine::sound {

// One thing that happened to a channel.
struct SoundEvent {
    enum class Kind { Started, Stopped, Ended };
    Kind kind = Kind::Started;
    std::string id;
    double timeMs = 0;  // engine clock
    double startOffsetMs = 0;
    int loops = 1;
    bool known = true;  // the id is in the library
    std::string note;   // what the caller passed along (e.g. "immediate" or "queued")
};

// The record of sounds started, stopped and ended, for the test harness. The
// record is kept only while enabled (a long real run would grow it without
// end); the observer hears every event either way.
class SoundLog {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Replaces the observer; an empty function removes it.
    void setObserver(std::function<void(const SoundEvent&)> observer) { observer_ = std::move(observer); }

    const std::vector<SoundEvent>& events() const { return events_; }
    // Ids of the events of one kind, in order.
    std::vector<std::string> ids(SoundEvent::Kind kind = SoundEvent::Kind::Started) const {
        std::vector<std::string> out;
        for (const auto& e : events_)
            if (e.kind == kind) out.push_back(e.id);
        return out;
    }
    void clear() { events_.clear(); }

    void record(const SoundEvent& e) {
        if (enabled_) events_.push_back(e);
        if (observer_) observer_(e);
    }

private:
    bool enabled_ = false;
    std::vector<SoundEvent> events_;
    std::function<void(const SoundEvent&)> observer_;
};

}  // namespace engine::sound
