#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine::sound {

class SoundSystem;
class Voice;
namespace detail {
struct SoundCore;
}

// One playback of a sound, made by SoundSystem::play. The sound system keeps a
// playing channel alive, so dropping the last handle does not silence it: stop
// it. Times are ms on the engine clock.
//
// The end notice runs on the main queue, between frames, once the sound's last
// play is over: never inside play(), never after stop(). It holds its receiver
// weakly when given one.
class Channel {
public:
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    const std::string& soundId() const { return id_; }
    // False for an id the library does not have: such a channel ends on the next update.
    bool known() const { return known_; }
    // Started and neither ended nor stopped.
    bool playing() const { return state_ == State::Playing; }
    bool ended() const { return state_ == State::Ended; }
    bool stopped() const { return state_ == State::Stopped; }

    // Silences it now; no end notice follows. Safe to repeat, also from the end
    // notice and after the sound system is gone.
    void stop();
    // 0 to 1 (clamped; NaN is 0), multiplied by the master volume.
    void setVolume(double volume);
    double volume() const { return volume_; }
    // Where in the sound the channel is (from the sound's start, so a play from
    // offset 500 starts at 500); after the end, where it ended; after stop,
    // where it stopped.
    double positionMs() const;
    double startOffsetMs() const { return offsetMs_; }
    // Plays in all (1 = once); 0 plays without end.
    int loops() const { return loops_; }
    // The sound's length as played (the backend's decoded length, if it has one).
    double lengthMs() const { return lengthMs_; }

    // Sets the end notice (replacing an earlier one).
    void onEnd(std::function<void()> notice) { onEnd_ = std::move(notice); }
    // An end notice on a receiver held weakly: fn(T&) or fn(), only while it lives.
    template <class T, class F>
    void onEnd(const std::weak_ptr<T>& receiver, F fn) {
        onEnd_ = [receiver, fn = std::move(fn)]() mutable {
            if (auto r = receiver.lock()) {
                if constexpr (std::is_invocable_v<F&, T&>) fn(*r);
                else fn();
            }
        };
    }
    template <class T, class F>
    void onEnd(const std::shared_ptr<T>& receiver, F fn) {
        onEnd(std::weak_ptr<T>(receiver), std::move(fn));
    }

private:
    friend class SoundSystem;
    enum class State { Playing, Ended, Stopped };
    Channel() = default;
    // Engine time at which the last play ends (infinite without end).
    double endMs() const;
    double positionAt(double nowMs) const;

    std::weak_ptr<detail::SoundCore> core_;
    std::unique_ptr<Voice> voice_;
    std::string id_;
    std::string note_;
    bool known_ = true;
    State state_ = State::Playing;
    double startedMs_ = 0;
    double offsetMs_ = 0;
    double lengthMs_ = 0;
    int loops_ = 1;
    double volume_ = 1;
    double frozenPositionMs_ = 0;
    std::function<void()> onEnd_;
};

}  // namespace engine::sound
