/*
 * Plays voice and effect clips at once or one after another, and hands music to BgSound. showFx()
 * either starts a request through play() or parks it in appendList_; the ordinary clip in
 * queueHolder_ blocks the queue until onFxEnd() or stopFx() calls freeQueue(), which starts the
 * next. fxList_ maps an id to its newest clip, while playing_ also holds older clips of that id
 * still sounding.
 */
#include "game/controller/sound/SoundCtrller.hpp"

#include <algorithm>

namespace game {

namespace {
std::shared_ptr<SoundCtrller>& instanceSlot() {
    static std::shared_ptr<SoundCtrller> instance;
    return instance;
}
}  // namespace

std::shared_ptr<SoundCtrller> SoundCtrller::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::shared_ptr<SoundCtrller>(new SoundCtrller());
    return slot;
}

void SoundCtrller::resetForTests() {
    auto old = std::move(instanceSlot());
    // Emptied before the clips are stopped, so a getInstance() call made meanwhile gets a new
    // instance.
    instanceSlot() = nullptr;
    if (!old) return;
    old->stopAllFxs();
    // stopAllFxs() reaches registered clips only; clips replaced under their id are found just
    // here.
    for (auto& fx : old->playing_) fx->stop();
    old->playing_.clear();
    old->music_->stop();
}

double SoundCtrller::currentFxVolume() {
    // Reads the slot directly, so asking for a volume does not create the controller.
    auto& s = instanceSlot();
    return s ? s->fxVolume() : 1.0;
}

double SoundCtrller::currentBgVolume() {
    auto& s = instanceSlot();
    return s ? s->bgVolume() : START_BG_MULTI;
}

SoundCtrller::SoundCtrller() : music_(std::make_shared<BgSound>()) {}

SoundCtrller::~SoundCtrller() = default;

void SoundCtrller::showFx(std::string_view id, int loop, engine::tween::Callback onComplete, bool immediately,
                          engine::tween::Callback onStart, double startOffset, bool destroyCurrent) {
    Request r{std::string(id),  loop, std::move(onComplete), immediately ? FxSound::GROUP_IMMEDIATE : FxSound::GROUP_ORDINARY,
              std::move(onStart), startOffset, destroyCurrent};
    // With ordinary A playing, ordinary B waits, while an immediate C starts beside A and leaves
    // the queue alone.
    if (immediately || (!isFxPlaying_ && appendList_.empty())) {
        play(std::move(r));
        return;
    }
    // An endless loop already sounding or waiting is not queued again: each
    // copy would wait for the one before it to be stopped and then play on,
    // with nobody left to stop it.
    if (loop == 0 && (isQueued(id) || isSounding(id))) return;
    appendList_.push_back(std::move(r));
}

bool SoundCtrller::isQueued(std::string_view id) const {
    return std::ranges::any_of(appendList_, [&](const Request& r) { return r.id == id; });
}

bool SoundCtrller::isSounding(std::string_view id) const {
    auto fx = registered(id);
    return fx && fx->isPlaying();
}

void SoundCtrller::showFxNow(std::string_view id, int loop, engine::tween::Callback onComplete) {
    showFx(id, loop, std::move(onComplete), true);
}

void SoundCtrller::tryShow(std::string_view id) {
    if (fxList_.find(id) == fxList_.end()) showFx(id, 1, {}, true);
}

void SoundCtrller::play(Request r) {
    const bool ordinary = r.group == FxSound::GROUP_ORDINARY;
    if (ordinary) isFxPlaying_ = true;
    auto fx = FxSound::create(r.id, r.loop, std::move(r.onComplete), r.group, r.startOffset);
    if (ordinary) queueHolder_ = fx;
    playing_.push_back(fx);
    fx->addEventListener(engine::Event::COMPLETE, weak_from_this(), [this](engine::Event& e) { onFxEnd(e); });
    // If the older clip holds the queue and this one is immediate, stopFx() frees the queue and
    // the next waiting request starts inside this call.
    if (r.destroyCurrent) {
        // As stopFx, but the newer clip is not yet registered.
        if (auto it = fxList_.find(r.id); it != fxList_.end() && it->second != fx) stopFx(r.id);
    }
    // Without destroyCurrent an older clip of the id loses its entry here but plays on in
    // playing_.
    fxList_[r.id] = fx;
    auto onStart = r.onStart;
    // Runs last, so a callback that stops this id already finds the clip registered.
    onStart();
}

void SoundCtrller::stopFx(std::string_view id) {
    // Requests of the id still waiting go too, so none starts after the stop.
    std::erase_if(appendList_, [&](const Request& r) { return r.id == id; });
    auto it = fxList_.find(id);
    if (it == fxList_.end()) return;
    // A copy of the pointer, because freeQueue() below may start another clip and change fxList_.
    auto fx = it->second;
    fx->stop();
    std::erase(playing_, fx);
    // A stopped clip sends no end report, so onFxEnd() will not free the queue for it.
    if (fx == queueHolder_) freeQueue();
}

void SoundCtrller::stopAllFxs() {
    // Moved to a local first, so the loop does not depend on the member map. The queue is then
    // reset without freeQueue(), so no waiting request starts.
    auto registered = std::move(fxList_);
    fxList_.clear();
    for (auto& [id, fx] : registered) {
        fx->stop();
        std::erase(playing_, fx);
    }
    appendList_.clear();
    isFxPlaying_ = false;
    queueHolder_ = nullptr;
}

void SoundCtrller::onFxEnd(engine::Event& e) {
    auto* ended = dynamic_cast<FxSound*>(e.target());
    if (!ended) return;
    // Held for the rest of this handler: the lists below drop their references.
    auto hold = std::static_pointer_cast<FxSound>(ended->shared_from_this());
    // Matched by pointer, not by id: the end of a replaced clip must not remove the newer clip
    // registered under the same id.
    std::erase_if(fxList_, [&](const auto& entry) { return entry.second.get() == ended; });
    std::erase_if(playing_, [&](const auto& p) { return p.get() == ended; });
    if (ended->isOrdinary() && queueHolder_.get() == ended) freeQueue();
}

void SoundCtrller::freeQueue() {
    isFxPlaying_ = false;
    queueHolder_ = nullptr;
    if (appendList_.empty()) return;
    Request next = std::move(appendList_.front());
    // Taken off before play(), so a start callback that requests more sounds sees only those still
    // waiting. With B and C queued, B plays and C stays.
    appendList_.pop_front();
    play(std::move(next));
}

void SoundCtrller::showMusic(std::string_view id) { music_->changeSound(id); }

void SoundCtrller::autoMute(bool muted) {
    // Set before the updates, since the players read the volume back from this controller.
    isAutoMute_ = muted;
    music_->update();
    // Every clip still sounding, registered or left to play out.
    auto playing = playing_;
    for (auto& fx : playing) fx->update();
}

void SoundCtrller::changeBgMulti(double multiplier) {
    // Stored as given, without clamping, and applied to the running track at once.
    bgMulti_ = multiplier;
    music_->update();
}

std::shared_ptr<FxSound> SoundCtrller::registered(std::string_view id) const {
    auto it = fxList_.find(id);
    return it == fxList_.end() ? nullptr : it->second;
}

}  // namespace game
