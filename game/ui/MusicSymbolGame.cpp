/*
 * Runs a collecting game in which targets appear one after another around a circle. onCreated()
 * fills a pool of target clips, and start() places a visible target and a transparent one a step
 * ahead. check() tests the visible one against the given object, and a hit makes collect() recycle
 * it, fade in the waiting target and place another. When none is waiting, the music changes and
 * COMPLETE is dispatched.
 */
#include "game/ui/MusicSymbolGame.hpp"

#include <cmath>
#include <numbers>

#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/controller/sound/SoundCtrller.hpp"

namespace game {

void MusicSymbolGame::onCreated() {
    // The clip has no frames of its own to play; stopping it keeps the
    // timeline from ever bringing the editor's placeholder back.
    stop();
    removeChildren();
    for (int i = 1; i <= MAX_SYMBOLS; ++i) {
        auto clip = engine::Library::main().createClip(TARGET_SYMBOL);
        if (!clip) continue;  // traced by the library
        clip->gotoAndStop(i);
        pools_.push_back(std::move(clip));
    }
}

void MusicSymbolGame::start(int, double, double) {
    if (started_) {
        engine::system::trace("MusicSymbolGame: start called again; the running game goes on");
        return;
    }
    started_ = true;
    totalSymbols_ = engine::system::Random::global().next() < 0.5 ? 26 : 27;
    // Counts the two targets placed below, so the later ones are counted from there up to
    // totalSymbols_.
    created_ = 2;
    angle_ = std::numbers::pi / 2;
    angleStep_ = std::numbers::pi / 4;
    radius_ = RADIUS;
    currentSymbol_ = take(angle_, 1);
    if (currentSymbol_) addChild(currentSymbol_);
    nextSymbol_ = take(angle_ + angleStep_, 0);
    if (nextSymbol_) addChild(nextSymbol_);
    SoundCtrller::getInstance()->changeBgMulti(RUNNING_MUSIC);
}

std::shared_ptr<engine::MovieClip> MusicSymbolGame::take(double atAngle, double alpha) {
    if (pools_.empty()) {
        engine::system::trace("MusicSymbolGame: no target clip left in the pool");
        return nullptr;
    }
    auto clip = std::move(pools_.back());
    pools_.pop_back();
    clip->setPosition(radius_ * std::cos(atAngle), radius_ * std::sin(atAngle));
    clip->setAlpha(alpha);
    return clip;
}

void MusicSymbolGame::check(const engine::DisplayObject& hitMc) {
    if (!currentSymbol_) return;
    if (!currentSymbol_->hitTestObject(hitMc)) return;
    collect();
}

void MusicSymbolGame::collect() {
    auto self = sharedAs<MusicSymbolGame>();  // a completion listener may drop the game
    auto hit = std::move(currentSymbol_);

    if (auto star = engine::Library::main().createClip(STAR_SYMBOL)) {
        star->setScale(0.5);
        star->setMouseEnabled(false);
        star->setMouseChildren(false);
        star->setPosition(hit->x(), hit->y());
        addChild(star);
    }
    removeChild(hit);
    // A target collected while still fading in must not fade on in the pool.
    engine::tween::killTweensOf(hit);
    // take() draws from the back, so a clip put in at the front is reused after the others in the
    // pool.
    pools_.insert(pools_.begin(), hit);
    SoundCtrller::getInstance()->showFx(HIT_SOUND, 1, {}, true, {}, 0, false);
    // angle_ now belongs to the target about to become current, so the new waiting one goes one
    // step further.
    angle_ += angleStep_;

    if (nextSymbol_) {
        currentSymbol_ = std::move(nextSymbol_);
        engine::tween::to(currentSymbol_, 0.2, {{"alpha", 1}});
        if (created_ < totalSymbols_) {
            ++created_;
            nextSymbol_ = take(angle_ + angleStep_, 0);
            if (nextSymbol_) addChild(nextSymbol_);
        }
        return;
    }
    SoundCtrller::getInstance()->changeBgMulti(FINISHED_MUSIC);
    dispatchEvent(engine::Event(engine::Event::COMPLETE));
}

double MusicSymbolGame::getProgress() const {
    if (totalSymbols_ <= 2) return 0;
    // With 26 targets, 14 created give 12 / 24 = 0.5. The value reaches 1 when the last target is
    // placed, while two are still to be collected.
    return static_cast<double>(created_ - 2) / (totalSymbols_ - 2);
}

}  // namespace game
