/*
 * Loops one music track by starting a new channel whenever the current one ends. Each play carries
 * a generation number, and an end notice is acted on only while its number is still the current
 * one.
 */
#include "game/controller/sound/BgSound.hpp"

#include "engine/sound/SoundSystem.hpp"
#include "game/controller/sound/SoundCtrller.hpp"

namespace game {

BgSound::BgSound() = default;

BgSound::~BgSound() {
    if (channel_) channel_->stop();
}

void BgSound::changeSound(std::string_view id) {
    // stop() leaves soundId_ set, so the same id after a stop() starts nothing.
    if (id == soundId_) return;
    stop();
    soundId_ = std::string(id);
    starts_ = 0;
    playFromStart();
}

void BgSound::playFromStart() {
    // On a new object changeSound() runs stop() (generation 1) and then this (2); a switch moves
    // on to 3 and 4, so a late notice carrying 2 is dropped.
    const std::uint64_t gen = ++generation_;
    ++starts_;
    engine::sound::PlayOptions opts;
    opts.volume = SoundCtrller::currentBgVolume();
    opts.note = "music";
    channel_ = engine::sound::SoundSystem::global().play(soundId_, opts);
    std::weak_ptr<BgSound> weak = std::static_pointer_cast<BgSound>(shared_from_this());
    channel_->onEnd(weak, [gen](BgSound& self) { self.onEnd(gen); });
}

void BgSound::onEnd(std::uint64_t generation) {
    if (generation != generation_) return;
    if (!channel_ || !channel_->known()) {
        channel_ = nullptr;
        return;
    }
    playFromStart();
}

void BgSound::stop() {
    ++generation_;
    if (auto ch = std::move(channel_)) ch->stop();
    channel_ = nullptr;
}

void BgSound::update() {
    if (channel_) channel_->setVolume(SoundCtrller::currentBgVolume());
}

}  // namespace game
