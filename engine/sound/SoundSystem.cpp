/*
 * Runs channels against the engine clock, with the backend only supplying voices and lengths.
 * play() fills in a channel, asks the backend for a voice and puts the channel in the shared
 * core's playing list. update() later compares the clock with each channel's computed end, retires
 * those that are due and posts their notices to the queue. Channels lock their reference to the
 * core on use, so one the game still holds keeps working after the system is gone. State changes
 * freeze the position first, because positionAt() computes it only while the channel plays.
 */
#include "engine/sound/SoundSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/sound/SoundCore.hpp"
#include "engine/system/Trace.hpp"

namespace engine::sound {
namespace {

double clampVolume(double v) { return v > 0 ? std::min(v, 1.0) : 0; }  // NaN gives 0
// Negative, infinite and NaN offsets all become 0.
double clampOffset(double ms) { return std::isfinite(ms) && ms > 0 ? ms : 0; }

struct GlobalSlot {
    // First, so that it outlives the fallback system built on it.
    system::RealClock clock;
    std::shared_ptr<SoundSystem> installed;
    std::shared_ptr<SoundSystem> fallback;
};
GlobalSlot& globalSlot() {
    static GlobalSlot slot;
    return slot;
}

}  // namespace

Channel::~Channel() = default;

// The clock time at which the channel is over. A 900 ms sound started at 1000 with offset 300 and
// two plays ends at 1000 + 2 * 600 = 2200. An unknown id gives minus infinity, so the next
// update() ends it; endless play gives plus infinity, which no clock time reaches.
double Channel::endMs() const {
    if (!known_) return -std::numeric_limits<double>::infinity();
    if (loops_ <= 0) return std::numeric_limits<double>::infinity();
    const double perPlay = std::max(0.0, lengthMs_ - offsetMs_);
    return startedMs_ + loops_ * perPlay;
}

// Folds the elapsed time into one play, each of which begins at the offset. With length 900,
// offset 300, two plays and a start at 1000, the time 1700 gives 300 + fmod(700, 600) = 400, and
// from 2200 on the result stays 900.
double Channel::positionAt(double nowMs) const {
    if (state_ != State::Playing) return frozenPositionMs_;
    if (!known_) return 0;
    const double perPlay = lengthMs_ - offsetMs_;
    // An offset at or past the end leaves nothing to play; returning here also keeps a zero
    // divisor out of fmod.
    if (perPlay <= 0) return lengthMs_;
    const double elapsed = std::max(0.0, nowMs - startedMs_);
    if (loops_ > 0 && elapsed >= loops_ * perPlay) return lengthMs_;
    return offsetMs_ + std::fmod(elapsed, perPlay);
}

double Channel::positionMs() const {
    auto core = core_.lock();
    return core ? positionAt(core->clock.nowMs()) : frozenPositionMs_;
}

// Does nothing on a channel that has already stopped or ended. The channel stays in the playing
// list until the next update() removes it, so stopping never changes that list under a loop.
void Channel::stop() {
    if (state_ != State::Playing) return;
    auto core = core_.lock();
    const double now = core ? core->clock.nowMs() : startedMs_;
    frozenPositionMs_ = positionAt(now);
    state_ = State::Stopped;
    voice_.reset();
    onEnd_ = nullptr;  // lets go of what the notice captured; it will not run
    if (core) core->log.record({SoundEvent::Kind::Stopped, id_, now, offsetMs_, loops_, known_, note_});
}

void Channel::setVolume(double volume) {
    volume_ = clampVolume(volume);
    // The volume is kept even without a voice, since setMasterVolume() and positions rely on the
    // channel, not the backend.
    if (!voice_) return;
    if (auto core = core_.lock()) voice_->setVolume(volume_ * core->master);
}

SoundSystem::SoundSystem(std::shared_ptr<const SoundLibrary> library, std::unique_ptr<SoundBackend> backend,
                         const system::Clock& clock, system::MainQueue& queue)
    : core_(std::make_shared<detail::SoundCore>(library ? std::move(library) : std::make_shared<SoundLibrary>(),
                                                backend ? std::move(backend) : makeSilentBackend(), clock, queue)) {
    core_->backend->prepare(*core_->library);
}

SoundSystem::~SoundSystem() {
    // Silence everything while the backend still exists; channels that the game
    // still holds stay stopped and harmless.
    for (auto& ch : core_->playing) {
        // Done by hand rather than through stop(), so no Stopped events reach the log or its
        // observer during destruction.
        if (ch->state_ != Channel::State::Playing) continue;
        ch->frozenPositionMs_ = ch->positionAt(core_->clock.nowMs());
        ch->state_ = Channel::State::Stopped;
        ch->voice_.reset();
        ch->onEnd_ = nullptr;
    }
    core_->playing.clear();
}

std::shared_ptr<Channel> SoundSystem::play(std::string_view id, double startOffsetMs, int loops) {
    PlayOptions o;
    o.startOffsetMs = startOffsetMs;
    o.loops = loops;
    return play(id, o);
}

std::shared_ptr<Channel> SoundSystem::play(std::string_view id, const PlayOptions& options) {
    auto& core = *core_;
    std::shared_ptr<Channel> ch(new Channel());
    ch->core_ = core_;
    ch->id_ = std::string(id);
    ch->note_ = options.note;
    ch->startedMs_ = core.clock.nowMs();
    ch->offsetMs_ = clampOffset(options.startOffsetMs);
    // Negative counts collapse to 0, the one value for endless play.
    ch->loops_ = options.loops > 0 ? options.loops : 0;
    ch->volume_ = clampVolume(options.volume);
    if (const SoundInfo* info = core.library->find(id)) {
        const double len = core.backend->lengthMs(*info);
        // The backend's length wins when it is finite and positive; otherwise the manifest's is
        // used, so endMs() has a usable figure.
        ch->lengthMs_ = std::isfinite(len) && len > 0 ? len : info->lengthMs;
        // May be null; the channel is still listed and timed like any other.
        ch->voice_ = core.backend->start(*info, ch->offsetMs_, ch->loops_, ch->volume_ * core.master);
    } else {
        ch->known_ = false;
        system::trace("[sound] unknown sound id \"" + ch->id_ +
                      "\": it is not in the sound library; its channel ends on the next frame");
    }
    // Listed before the event is recorded, so an observer that calls stopAll() or playingCount()
    // already sees this channel.
    core.playing.push_back(ch);
    core.log.record({SoundEvent::Kind::Started, ch->id_, ch->startedMs_, ch->offsetMs_, ch->loops_, ch->known_,
                     ch->note_});
    return ch;
}

void SoundSystem::update() {
    auto& core = *core_;
    const double now = core.clock.nowMs();
    // Ends are collected first and handled after the erase, because record() calls the observer,
    // which may play a sound and grow the list.
    std::vector<std::shared_ptr<Channel>> ended;
    std::erase_if(core.playing, [&](const std::shared_ptr<Channel>& ch) {
        if (ch->state_ != Channel::State::Playing) return true;
        if (now < ch->endMs()) return false;
        ended.push_back(ch);
        return true;
    });
    for (auto& ch : ended) {
        ch->frozenPositionMs_ = ch->positionAt(now);
        ch->state_ = Channel::State::Ended;
        ch->voice_.reset();
        // A known sound logs its computed end, not the frame's time: 2200 even if this update runs
        // at 2210. An unknown one has no finite end, so it logs the current time.
        const double at = ch->known_ ? ch->endMs() : now;
        core.log.record({SoundEvent::Kind::Ended, ch->id_, at, ch->offsetMs_, ch->loops_, ch->known_, ch->note_});
        // The captured pointer keeps the channel alive until the queue has run its notice, though
        // the list has let it go.
        core.queue.post([ch] {
            // Moved out first: the notice may set a new one or drop the channel.
            auto notice = std::move(ch->onEnd_);
            ch->onEnd_ = nullptr;
            if (notice) notice();
        });
    }
    // After the ends: a voice whose audio is ready now starts only if its
    // channel still plays.
    core.backend->update();
}

void SoundSystem::stopAll() {
    // A copy: the log's observer may start or stop channels.
    auto channels = core_->playing;
    for (auto& ch : channels) ch->stop();
}

void SoundSystem::setMasterVolume(double volume) {
    core_->master = clampVolume(volume);
    for (auto& ch : core_->playing)
        if (ch->voice_) ch->voice_->setVolume(ch->volume_ * core_->master);
}

double SoundSystem::masterVolume() const { return core_->master; }

std::size_t SoundSystem::playingCount() const {
    // Counts by state, not list size, as stopped channels linger until the next update().
    return static_cast<std::size_t>(std::count_if(core_->playing.begin(), core_->playing.end(),
                                                  [](const auto& ch) { return ch->playing(); }));
}

const SoundLibrary& SoundSystem::library() const { return *core_->library; }
SoundBackend& SoundSystem::backend() { return *core_->backend; }
SoundLog& SoundSystem::log() { return core_->log; }

SoundSystem& SoundSystem::global() {
    auto& slot = globalSlot();
    if (slot.installed) return *slot.installed;
    // Built on first need and then kept, so later calls without an installed system share the same
    // one.
    if (!slot.fallback) slot.fallback = std::make_shared<SoundSystem>(nullptr, makeSilentBackend(), slot.clock);
    return *slot.fallback;
}

std::shared_ptr<SoundSystem> SoundSystem::install(std::shared_ptr<SoundSystem> system) {
    auto previous = std::move(globalSlot().installed);
    globalSlot().installed = std::move(system);
    return previous;
}

}  // namespace engine::sound
