#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.hpp"
#include "engine/sound/Channel.hpp"

namespace game {


// The music player: one track, played from its start at the manager's music
// volume and started again from its start at each of its ends, without end.
// Music ids are used as given (no English swap). A track the sound library
// lacks is not restarted (it would end again on every frame).
class BgSound : public engine::EventDispatcher {
public:
    BgSound();
    ~BgSound() override;

    // Switches to the track; the current id does nothing (the track plays on).
    void changeSound(std::string_view id);
    // Applies the manager's current music volume to the running channel.
    void update();
    // Silences the track for good (tests and shutdown).
    void stop();

    const std::string& soundId() const { return soundId_; }
    // Plays of the current track started so far.
    int starts() const { return starts_; }
    const engine::sound::Channel* channel() const { return channel_.get(); }

private:
    void playFromStart();
    void onEnd(std::uint64_t generation);

    std::string soundId_;
    int starts_ = 0;
    std::uint64_t generation_ = 0;
    std::shared_ptr<engine::sound::Channel> channel_;
};

}  // namespace game
