#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.hpp"
#include "engine/sound/Channel.hpp"
#include "engine/tween/Callback.hpp"

namespace game {


// One voice or effect clip as the sound manager plays it: the requested id is
// swapped for its English clip (Constant::getSoudId), the clip plays `loop`
// times (0: endless) from `startOffset` ms at the manager's current clip
// volume, and after the last play the completion callback runs and then
// Event::COMPLETE is dispatched (the end report the manager listens for).
//
// A clip whose id the sound library lacks ends with its first play, on the
// next display frame (callback and end report as for any end, whatever the
// loop count), so nothing waits on it for ever and an endless request of a
// missing id does not restart on every frame.
//
// Make clips with FxSound::create (they start playing at once); stop() or
// destroy() ends one silently: no callback, no end report, also when called
// from inside its own completion callback.
class FxSound : public engine::EventDispatcher {
public:
    static constexpr int GROUP_ORDINARY = 0;
    static constexpr int GROUP_IMMEDIATE = 1;

    static std::shared_ptr<FxSound> create(std::string_view id, int loop = 1, engine::tween::Callback callback = {},
                                           int group = GROUP_ORDINARY, double startOffset = 0);

    FxSound(std::string_view id, int loop, engine::tween::Callback callback, int group, double startOffset);
    ~FxSound() override;

    void stop();
    void destroy() { stop(); }
    // Applies the manager's current clip volume to the running channel.
    void update();

    // The clip id after the English swap.
    const std::string& soundId() const { return soundId_; }
    int loop() const { return loop_; }
    int group() const { return group_; }
    bool isOrdinary() const { return group_ == GROUP_ORDINARY; }
    // Plays finished so far.
    int finishedPlays() const { return plays_; }
    // Neither ended nor stopped.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isStopped() const { return state_ == State::Stopped; }
    // The running channel, if any (tests read its volume).
    const engine::sound::Channel* channel() const { return channel_.get(); }

private:
    enum class State { Idle, Playing, Completing, Ended, Stopped };

    void playOnce();
    void onPlayEnd(std::uint64_t generation);
    void complete();

    std::string soundId_;
    int loop_;
    int plays_ = 0;
    engine::tween::Callback callback_;
    int group_;
    double startOffset_;
    State state_ = State::Idle;
    std::uint64_t generation_ = 0;  // bumps on every play and on stop: stale end notices are ignored
    std::shared_ptr<engine::sound::Channel> channel_;
};

}  // namespace game
