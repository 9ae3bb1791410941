#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/sound/SoundLibrary.hpp"

namespace engine::sound {

// One playback inside a backend. Destroying it silences it. The sound system
// decides when a playback ends (from the sound's length on the engine clock)
// and destroys the voice then, so a voice never reports anything back.
class Voice {
public:
    virtual ~Voice() = default;
    // Effective volume, 0 to 1 (channel volume times master volume).
    virtual void setVolume(double volume) = 0;
};

// Where sound goes: the audio device or nowhere. The sound system outlives
// every voice it gets from its backend.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Length in ms of what start() plays for the sound: the decoded file where
    // there is one and it can be read, else the manifest's length.
    virtual double lengthMs(const SoundInfo& info) = 0;
    // Starts `plays` plays from `offsetMs` (0 or less: without end). Null when
    // nothing can be heard (no device, no free mixer channel); the channel
    // then runs silently on the clock all the same.
    // A voice whose audio is not made yet (a placeholder still being
    // synthesized) is returned all the same and starts, from its offset, on
    // the update() after the audio is ready; a channel that ends or stops
    // first destroys it unheard. start() itself never synthesizes.
    virtual std::unique_ptr<Voice> start(const SoundInfo& info, double offsetMs, int plays, double volume) = 0;
    // Called once with the library the backend will play from, before any
    // start(): the backend may make its sounds ahead of their first play.
    virtual void prepare(const SoundLibrary&) {}
    // Called by the sound system once per frame on the main thread: puts the
    // audio made since the last call to use and starts the voices that waited.
    virtual void update() {}
    virtual std::string_view name() const = 0;
};

// Plays nothing; every channel ends after the sound's manifest length.
std::unique_ptr<SoundBackend> makeSilentBackend();

// Makes the samples of one placeholder (44.1 kHz stereo); the mixer backend
// calls it on its synthesis thread.
using PlaceholderSynth = std::function<std::vector<std::int16_t>(SoundKind kind, std::string_view id, double lengthMs)>;

// SDL2_mixer: WAV and OGG files, synthesized placeholders for sounds without
// one, made on a thread of the backend's own from prepare() on. Opens the
// audio device in prepare() (or on first use without it); when it cannot, it
// traces why and behaves as the silent backend. `synth` replaces
// synthesizePlaceholder (tests).
std::unique_ptr<SoundBackend> makeMixerBackend(PlaceholderSynth synth = {});

}  // namespace engine::sound
