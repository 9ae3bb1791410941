#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sound/Channel.hpp"
#include "engine/sound/SoundBackend.hpp"
#include "engine/sound/SoundLibrary.hpp"
#include "engine/sound/SoundLog.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"

namespace engine::sound {

namespace detail {
struct SoundCore;
}

// How to play a sound.
struct PlayOptions {
    // Where every play starts, ms from the sound's start.
    double startOffsetMs = 0;
    // Plays in all: 1 once, n times, 0 (or less) without end.
    int loops = 1;
    // 0 to 1, times the master volume.
    double volume = 1;
    // Free text kept in the sound log with the start (e.g. "immediate").
    std::string note;
};

// Library sounds by id, a channel per playback. Channel ends follow the engine
// clock: a channel ends once its sound's length (times its plays, less the
// start offset) has passed, whatever the backend does, so runs with and
// without an audio device behave alike. update() finds the ends and posts
// their notices to the main queue, so they run between frames.
//
// Plug-in: the frame loop calls update() once per frame, before
// MainQueue::drain(); the harness builds a SoundSystem on its manual clock with
// the silent backend and installs it as the global one.
class SoundSystem {
public:
    // The clock and queue must outlive the sound system.
    SoundSystem(std::shared_ptr<const SoundLibrary> library, std::unique_ptr<SoundBackend> backend,
                const system::Clock& clock, system::MainQueue& queue = system::MainQueue::global());
    SoundSystem(std::shared_ptr<const SoundLibrary>, std::unique_ptr<SoundBackend>, const system::Clock&&,
                system::MainQueue&) = delete;
    // Stops every channel (no end notices) before the backend goes.
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Starts a sound now. Never null and never calls back: an id the library
    // lacks is traced and its channel ends on the next update.
    std::shared_ptr<Channel> play(std::string_view id, double startOffsetMs = 0, int loops = 1);
    std::shared_ptr<Channel> play(std::string_view id, const PlayOptions& options);

    // The per-frame hook: ends the channels whose time is up and posts their
    // end notices to the main queue.
    void update();
    // Stops every channel; no end notices.
    void stopAll();

    // 0 to 1 (clamped), applied at once to every channel.
    void setMasterVolume(double volume);
    double masterVolume() const;
    // Channels started and neither ended nor stopped.
    std::size_t playingCount() const;

    const SoundLibrary& library() const;
    SoundBackend& backend();
    SoundLog& log();

    // The process-wide sound system the game plays through. Until one is
    // installed it is a silent one with an empty library on a real clock.
    static SoundSystem& global();
    // Installs the process-wide sound system (null restores the default); returns the previous one.
    static std::shared_ptr<SoundSystem> install(std::shared_ptr<SoundSystem> system);

private:
    std::shared_ptr<detail::SoundCore> core_;
};

}  // namespace engine::sound
