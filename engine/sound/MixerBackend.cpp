#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/sound/Placeholder.hpp"
#include "engine/sound/PlaceholderMaker.hpp"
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

// Where a play from `offsetMs` starts in a sound of `bytes`, on a frame.
Uint32 offsetBytes(double offsetMs, Uint32 bytes) {
    const auto offsetFrames = static_cast<Uint32>(std::max(0.0, offsetMs) * kRate / 1000);
    return std::min(bytes / kBytesPerFrame, offsetFrames) * kBytesPerFrame;
}

class MixerBackend;

// A playback: a mixer channel playing an alias chunk into the backend's Pcm,
// or, while the sound's placeholder is still being made, a wait for it.
class MixerVoice final : public Voice {
public:
    MixerVoice(MixerBackend& backend, std::string id, double offsetMs, int plays, double volume)
        : backend_(backend), id_(std::move(id)), offsetMs_(offsetMs), plays_(plays), volume_(volume) {}
    ~MixerVoice() override;
    void setVolume(double v) override {
        volume_ = v;
        if (alias_ && Mix_GetChunk(channel_) == alias_) Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }

    const std::string& id() const { return id_; }
    // Starts the mixer channel; false when nothing can be heard (past the end,
    // no free channel).
    bool begin(const Pcm& pcm);
    // Marks it as on the backend's list of voices that wait for their audio.
    void setWaiting(bool waiting) { waiting_ = waiting; }

private:
    MixerBackend& backend_;  // outlives its voices
    std::string id_;
    double offsetMs_;
    int plays_;
    double volume_;
    bool waiting_ = false;
    int channel_ = -1;
    Mix_Chunk* alias_ = nullptr;  // owned; points into the backend's Pcm buffer
};

class MixerBackend final : public SoundBackend {
public:
    explicit MixerBackend(PlaceholderSynth synth)
        : maker_([synth = std::move(synth)](const PlaceholderMaker::Job& job) {
              return synth ? synth(job.kind, job.id, job.lengthMs)
                           : synthesizePlaceholder(job.kind, job.id, job.lengthMs, kRate, kChannels);
          }) {}

    ~MixerBackend() override {
        maker_.cancel();
        if (state_ != State::Open) return;
        Mix_HaltChannel(-1);
        for (auto& [id, pcm] : cache_)
            if (pcm.file) Mix_FreeChunk(pcm.file);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return state_ == State::Failed ? "mixer (silent)" : "mixer"; }

    void prepare(const SoundLibrary& library) override {
        // The device opens here, at start-up, so that the frame of the first
        // sound does not pay for it (about 10 ms even where it fails).
        if (!open()) return;  // nothing will be heard: nothing to make
        // Every placeholder the library may ask for, in manifest order; a
        // play of one not made yet moves it to the front.
        for (const auto& id : library.ids()) {
            const SoundInfo* info = library.find(id);
            if (!info) continue;
            if (!info->path.empty()) {
                if (std::filesystem::exists(info->path)) continue;  // decoded on its first play
                traceMissing(*info);
            }
            ask(*info);
        }
    }

    double lengthMs(const SoundInfo& info) override {
        if (!open()) return info.lengthMs;
        const Uint32 bytes = bytesOf(info);
        if (bytes == 0) return info.lengthMs;
        return static_cast<double>(bytes / kBytesPerFrame) * 1000.0 / kRate;
    }

    std::unique_ptr<Voice> start(const SoundInfo& info, double offsetMs, int plays, double volume) override {
        if (!open()) return nullptr;
        const Uint32 bytes = bytesOf(info);
        if (offsetBytes(offsetMs, bytes) >= bytes) return nullptr;  // nothing left to hear
        auto voice = std::make_unique<MixerVoice>(*this, info.id, offsetMs, plays, std::clamp(volume, 0.0, 1.0));
        if (const Pcm* pcm = ready(info)) {
            if (!voice->begin(*pcm)) return nullptr;
            return voice;
        }
        voice->setWaiting(true);
        waiting_.push_back(voice.get());
        return voice;
    }

    void update() override {
        auto made = maker_.take();
        if (made.empty()) return;
        for (auto& m : made) {
            asked_.erase(m.id);
            Pcm pcm;
            pcm.samples = std::move(m.samples);
            pcm.data = reinterpret_cast<Uint8*>(pcm.samples.data());
            pcm.bytes = static_cast<Uint32>(pcm.samples.size() * sizeof(std::int16_t));
            // The vector's buffer does not move when the Pcm is moved into the map.
            cache_.try_emplace(m.id, std::move(pcm));
        }
        // A voice whose audio is made leaves the list, heard or not (one that
        // cannot begin stays silent).
        std::erase_if(waiting_, [&](MixerVoice* v) {
            auto it = cache_.find(v->id());
            if (it == cache_.end()) return false;
            v->setWaiting(false);
            v->begin(it->second);
            return true;
        });
    }

    // A waiting voice that goes before its audio is made.
    void forget(MixerVoice* v) {
        v->setWaiting(false);
        std::erase(waiting_, v);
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

    void traceMissing(const SoundInfo& info) {
        system::trace("[sound] \"" + info.id + "\": " + info.path.string() +
                      " is missing; its placeholder plays instead");
        failed_.insert(info.id);
    }

    void ask(const SoundInfo& info) {
        if (cache_.contains(info.id)) return;
        if (asked_.insert(info.id).second) maker_.request({info.id, info.kind, info.lengthMs});
    }

    // Bytes of the sound as played: the decoded file's, or the placeholder's
    // (made or not).
    Uint32 bytesOf(const SoundInfo& info) {
        if (const Pcm* pcm = decoded(info)) return pcm->bytes;
        return static_cast<Uint32>(placeholderFrames(info.lengthMs, kRate) * kBytesPerFrame);
    }

    // The audio to play, or null while the placeholder is being made (it is
    // then made next).
    const Pcm* ready(const SoundInfo& info) {
        if (const Pcm* pcm = decoded(info)) return pcm;
        ask(info);
        maker_.hurry(info.id);
        return nullptr;
    }

    // The sound's audio when it is in the cache or comes from a file that
    // decodes (decoded here on the first call); null when its placeholder
    // plays.
    const Pcm* decoded(const SoundInfo& info) {
        auto it = cache_.find(info.id);
        if (it != cache_.end()) return &it->second;
        if (info.path.empty() || failed_.contains(info.id)) return nullptr;
        if (!std::filesystem::exists(info.path)) {
            traceMissing(info);
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(info.path.string().c_str());
        if (!chunk) {
            system::trace("[sound] \"" + info.id + "\": " + info.path.string() + " cannot be read (" +
                          Mix_GetError() + "); its placeholder plays instead");
            failed_.insert(info.id);
            return nullptr;
        }
        Pcm pcm;
        pcm.file = chunk;
        pcm.data = chunk->abuf;
        pcm.bytes = chunk->alen / kBytesPerFrame * kBytesPerFrame;
        return &cache_.emplace(info.id, std::move(pcm)).first->second;
    }

    State state_ = State::Closed;
    PlaceholderMaker maker_;
    std::unordered_map<std::string, Pcm> cache_;    // audio ready to play
    std::unordered_set<std::string> asked_;         // placeholders asked of the maker, not yet taken
    std::unordered_set<std::string> failed_;        // files missing or unreadable: placeholders play
    std::vector<MixerVoice*> waiting_;              // voices whose audio is being made, in play order
};

MixerVoice::~MixerVoice() {
    if (waiting_) backend_.forget(this);
    // Freeing the alias halts every mixer channel that still plays it and
    // none other, even if this channel number was reused meanwhile.
    if (alias_) Mix_FreeChunk(alias_);
}

bool MixerVoice::begin(const Pcm& pcm) {
    const Uint32 offset = offsetBytes(offsetMs_, pcm.bytes);
    if (offset >= pcm.bytes) return false;
    alias_ = Mix_QuickLoad_RAW(pcm.data + offset, pcm.bytes - offset);
    if (!alias_) return false;
    const int loops = plays_ <= 0 ? -1 : plays_ - 1;
    channel_ = Mix_PlayChannel(-1, alias_, loops);
    if (channel_ < 0 && Mix_AllocateChannels(-1) < kMaxMixerChannels) {
        Mix_AllocateChannels(std::min(kMaxMixerChannels, Mix_AllocateChannels(-1) * 2));
        channel_ = Mix_PlayChannel(-1, alias_, loops);
    }
    if (channel_ < 0) {
        system::trace("[sound] no free mixer channel for \"" + id_ + "\"; it runs silently");
        Mix_FreeChunk(alias_);
        alias_ = nullptr;
        return false;
    }
    Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    return true;
}

}  // namespace

std::unique_ptr<SoundBackend> makeMixerBackend(PlaceholderSynth synth) {
    return std::make_unique<MixerBackend>(std::move(synth));
}

}  // namespace engine::sound
