/*
 * Plays one clip a set number of times and reports its end once. Each play takes a new channel
 * whose end notice comes back to onPlayEnd(), which either starts the next play or goes on to
 * complete(). The state and the generation number decide whether a notice still counts, and stop()
 * cuts the chain by changing both.
 */
#include "game/controller/sound/FxSound.hpp"

#include "engine/sound/SoundSystem.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/vo/Constant.hpp"

namespace game {

std::shared_ptr<FxSound> FxSound::create(std::string_view id, int loop, engine::tween::Callback callback, int group,
                                         double startOffset) {
    auto fx = std::make_shared<FxSound>(id, loop, std::move(callback), group, startOffset);
    // Playing is set before the first play because onPlayEnd() ignores notices in other states;
    // the play waits until make_shared is done, since shared_from_this() fails inside a
    // constructor.
    fx->state_ = State::Playing;
    fx->playOnce();
    return fx;
}

FxSound::FxSound(std::string_view id, int loop, engine::tween::Callback callback, int group, double startOffset)
    : soundId_(Constant::getSoudId(id)),
      loop_(loop < 0 ? 1 : loop),
      callback_(std::move(callback)),
      group_(group),
      startOffset_(startOffset) {}

FxSound::~FxSound() {
    if (channel_) channel_->stop();
}

void FxSound::playOnce() {
    const std::uint64_t gen = ++generation_;
    engine::sound::PlayOptions opts;
    opts.startOffsetMs = startOffset_;
    opts.loops = 1;
    opts.volume = SoundCtrller::currentFxVolume();
    opts.note = isOrdinary() ? "queued" : "immediate";
    channel_ = engine::sound::SoundSystem::global().play(soundId_, opts);
    std::weak_ptr<FxSound> weak = std::static_pointer_cast<FxSound>(shared_from_this());
    channel_->onEnd(weak, [gen](FxSound& self) { self.onPlayEnd(gen); });
}

void FxSound::onPlayEnd(std::uint64_t generation) {
    if (state_ != State::Playing || generation != generation_) return;
    ++plays_;
    const bool known = channel_ && channel_->known();
    // With loop_ 3, ends 1 and 2 start another play and end 3 completes; loop_ 0 restarts until
    // stopped.
    if (known && (loop_ == 0 || plays_ < loop_)) {
        playOnce();
        return;
    }
    complete();
}

void FxSound::complete() {
    channel_ = nullptr;
    state_ = State::Completing;
    // Held for the callback and the report: the manager may drop its last
    // reference from inside either.
    auto self = std::static_pointer_cast<FxSound>(shared_from_this());
    auto cb = callback_;
    cb();
    if (state_ != State::Completing) return;  // stopped inside its own callback
    state_ = State::Ended;
    dispatchEvent(engine::Event(engine::Event::COMPLETE));
}

void FxSound::stop() {
    if (state_ == State::Stopped || state_ == State::Ended) return;
    state_ = State::Stopped;
    ++generation_;
    // channel_ is emptied before the channel stops, and the generation has already moved on, so an
    // end notice raised by this stop is ignored.
    if (auto ch = std::move(channel_)) ch->stop();
    channel_ = nullptr;
}

void FxSound::update() {
    if (channel_) channel_->setVolume(SoundCtrller::currentFxVolume());
}

}  // namespace game
