/*
 * Plays sounds through SDL_mixer, opening the audio device on the first request that needs it.
 * Each sound id is decoded or synthesized once into a cached buffer, and each play gets its own
 * light chunk pointing into that buffer from its start offset. The voice handed out owns that
 * chunk and uses it to recognise its mixer channel, while the buffers stay put until the backend
 * is destroyed. When the device cannot be opened, no voices are made and lengths come from the
 * sound's own description.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sound/Placeholder.hpp"
#include "engine/sound/SoundBackend.hpp"
#include "engine/system/Trace.hpp"

namespace engine::sound {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = 2 * kChannels;  // signed 16-bit
// Growth by doubling from 32 reaches this in three steps: 64, 128, 256.
constexpr int kMaxMixerChannels = 256;

// Decoded audio of one sound in the device's format, kept for the whole run.
struct Pcm {
    Mix_Chunk* file = nullptr;          // from Mix_LoadWAV (owns its buffer), or null
    std::vector<std::int16_t> samples;  // a synthesized placeholder
    // Borrowed from file or samples, whichever was filled; not freed through this pointer.
    Uint8* data = nullptr;
    // A multiple of kBytesPerFrame, so offsets in whole frames keep left and right in place.
    Uint32 bytes = 0;
};

class MixerVoice final : public Voice {
public:
    MixerVoice(int channel, Mix_Chunk* alias) : channel_(channel), alias_(alias) {}
    ~MixerVoice() override {
        // Freeing the alias halts every mixer channel that still plays it and
        // none other, even if this channel number was reused meanwhile.
        Mix_FreeChunk(alias_);
    }
    void setVolume(double v) override {
        // The mixer reuses channel numbers, so once this play is over the number may belong to
        // another sound, whose volume must not change. A volume of 0.5 becomes 64 of 128.
        if (Mix_GetChunk(channel_) == alias_) Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }

private:
    int channel_;
    Mix_Chunk* alias_;  // owned; points into the backend's Pcm buffer
};

class MixerBackend final : public SoundBackend {
public:
    ~MixerBackend() override {
        // A failed open has already undone its own steps, and a closed backend has nothing to
        // release.
        if (state_ != State::Open) return;
        // Playback stops before the buffers go, because playing chunks read straight from them.
        Mix_HaltChannel(-1);
        for (auto& [id, pcm] : cache_)
            if (pcm.file) Mix_FreeChunk(pcm.file);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return state_ == State::Failed ? "mixer (silent)" : "mixer"; }

    // Asking for a length can open the device and decode the file. 88200 bytes are 22050 frames,
    // or 500 ms.
    double lengthMs(const SoundInfo& info) override {
        const Pcm* pcm = pcmFor(info);
        if (!pcm || pcm->bytes == 0) return info.lengthMs;
        return static_cast<double>(pcm->bytes / kBytesPerFrame) * 1000.0 / kRate;
    }

    std::unique_ptr<Voice> start(const SoundInfo& info, double offsetMs, int plays, double volume) override {
        Pcm* pcm = pcmFor(info);
        if (!pcm) return nullptr;
        // Rounds down to a whole frame: 500 ms is frame 22050, byte 88200. Negative offsets count
        // as 0, and the next line caps those past the end, which then return null.
        const auto offsetFrames = static_cast<Uint32>(std::max(0.0, offsetMs) * kRate / 1000);
        const Uint32 offsetBytes = std::min(pcm->bytes / kBytesPerFrame, offsetFrames) * kBytesPerFrame;
        if (offsetBytes >= pcm->bytes) return nullptr;  // nothing left to hear
        // The chunk refers to the buffer without copying it. It begins at the offset, so repeats
        // start there too.
        Mix_Chunk* alias = Mix_QuickLoad_RAW(pcm->data + offsetBytes, pcm->bytes - offsetBytes);
        if (!alias) return nullptr;
        // The mixer counts repeats after the first play: 1 play is 0, 3 plays are 2, and 0 or less
        // is -1, endless.
        const int loops = plays <= 0 ? -1 : plays - 1;
        int channel = Mix_PlayChannel(-1, alias, loops);
        // An argument of -1 only asks for the current count. The pool grows just when no channel
        // is free, then the play is tried once more.
        if (channel < 0 && Mix_AllocateChannels(-1) < kMaxMixerChannels) {
            Mix_AllocateChannels(std::min(kMaxMixerChannels, Mix_AllocateChannels(-1) * 2));
            channel = Mix_PlayChannel(-1, alias, loops);
        }
        if (channel < 0) {
            system::trace("[sound] no free mixer channel for \"" + info.id + "\"; it runs silently");
            // No voice exists yet to own the chunk, so it is freed here.
            Mix_FreeChunk(alias);
            return nullptr;
        }
        // A mixer channel keeps the volume of its previous sound, so it is set for each play.
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
        return std::make_unique<MixerVoice>(channel, alias);
    }

private:
    enum class State { Closed, Open, Failed };

    bool open() {
        if (state_ != State::Closed) return state_ == State::Open;
        // Set ahead of the attempts so that each early return leaves it failed; the device is not
        // tried again.
        state_ = State::Failed;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            system::trace(std::string("[sound] no audio: ") + SDL_GetError() + "; sound stays silent");
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        // No allowed changes: SDL converts to the device, so every buffer here
        // is 44.1 kHz stereo signed 16-bit.
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
            system::trace(std::string("[sound] the audio device cannot be opened: ") + Mix_GetError() +
                          "; sound stays silent");
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(32);
        state_ = State::Open;
        system::trace(std::string("[sound] audio open on driver ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
        return true;
    }

    // Null only when the device is not open. Results are kept by id alone, so a placeholder stays
    // in use even if the file turns up later. Map entries keep their address as the map grows,
    // which keeps the returned pointer valid.
    Pcm* pcmFor(const SoundInfo& info) {
        if (!open()) return nullptr;
        auto it = cache_.find(info.id);
        if (it != cache_.end()) return &it->second;
        Pcm pcm;
        if (!info.path.empty() && !std::filesystem::exists(info.path)) {
            system::trace("[sound] \"" + info.id + "\": " + info.path.string() +
                          " is missing; its placeholder plays instead");
        } else if (!info.path.empty()) {
            pcm.file = Mix_LoadWAV(info.path.string().c_str());
            if (pcm.file) {
                pcm.data = pcm.file->abuf;
                // Drops an incomplete last frame: 1003 bytes become 1000.
                pcm.bytes = pcm.file->alen / kBytesPerFrame * kBytesPerFrame;
            } else {
                system::trace("[sound] \"" + info.id + "\": " + info.path.string() + " cannot be read (" +
                              Mix_GetError() + "); its placeholder plays instead");
            }
        }
        // Reached with an empty path, a missing file or an unreadable one; only the last two are
        // traced.
        if (!pcm.file) {
            pcm.samples = synthesizePlaceholder(info.kind, info.id, info.lengthMs, kRate, kChannels);
            pcm.data = reinterpret_cast<Uint8*>(pcm.samples.data());
            pcm.bytes = static_cast<Uint32>(pcm.samples.size() * sizeof(std::int16_t));
        }
        // The vector's buffer does not move when the Pcm is moved into the map.
        return &cache_.emplace(info.id, std::move(pcm)).first->second;
    }

    State state_ = State::Closed;
    std::unordered_map<std::string, Pcm> cache_;
};

}  // namespace

// Opens nothing yet; the first length query or start does.
std::unique_ptr<SoundBackend> makeMixerBackend() { return std::make_unique<MixerBackend>(); }

}  // namespace engine::sound
