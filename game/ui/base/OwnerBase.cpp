/*
 * Records each tween and pointer listener as it is made, so that one release can undo them
 * together. The tween helpers register with the global manager first and then hand the handle to
 * ownTween(), which keeps it or, once the owner is destroyed, kills it. Listeners are registered
 * by the caller and only recorded here, under a weak target, so the record does not keep a view
 * alive. Marking the owner destroyed before releasing makes registrations that arrive during the
 * release drop at once.
 */
#include "game/ui/base/OwnerBase.hpp"

#include <algorithm>

#include "game/MouseTouch.hpp"

namespace game {

OwnerBase::~OwnerBase() = default;

engine::tween::TweenHandle OwnerBase::tweenTo(std::shared_ptr<engine::PropertyTarget> target, double durationSec,
                                              engine::tween::Props to, engine::tween::TweenOptions opts) {
    auto h = engine::tween::TweenManager::global().to(std::move(target), durationSec, std::move(to), std::move(opts));
    ownTween(h);
    return h;
}

engine::tween::TweenHandle OwnerBase::tweenFrom(std::shared_ptr<engine::PropertyTarget> target, double durationSec,
                                                engine::tween::Props from, engine::tween::TweenOptions opts) {
    auto h = engine::tween::TweenManager::global().from(std::move(target), durationSec, std::move(from),
                                                        std::move(opts));
    ownTween(h);
    return h;
}

engine::tween::TweenHandle OwnerBase::delayedCall(double delaySec, engine::tween::Callback cb) {
    auto h = engine::tween::TweenManager::global().delayedCall(delaySec, std::move(cb));
    ownTween(h);
    return h;
}

void OwnerBase::ownTween(const engine::tween::TweenHandle& handle) {
    if (destroyed_) {
        auto h = handle;
        h.kill();
        return;
    }
    // Finished handles are dropped at each addition, so a long-lived owner does not pile them up.
    std::erase_if(tweens_, [](const engine::tween::TweenHandle& t) { return !t.active(); });
    tweens_.push_back(handle);
}

void OwnerBase::ownPointerListener(const std::shared_ptr<engine::DisplayObject>& target,
                                   std::string_view mouseEventName, engine::ListenerId id) {
    // A null target or a zero id is ignored, so there is nothing to remove later.
    if (!target || !id) return;
    if (destroyed_) {
        MouseTouch::removeEventListener(*target, mouseEventName, id);
        return;
    }
    pointers_.push_back({target, std::string(mouseEventName), id});
}

void OwnerBase::unlistenPointer(const engine::DisplayObject* target, std::string_view mouseEventName) {
    std::erase_if(pointers_, [&](const PointerEntry& p) {
        auto t = p.target.lock();
        if (t.get() != target || p.name != mouseEventName) return false;
        MouseTouch::removeEventListener(*t, p.name, p.id);
        return true;
    });
}

bool OwnerBase::markDestroyed() {
    if (destroyed_) return false;
    destroyed_ = true;
    return true;
}

void OwnerBase::releaseOwned() {
    // Both lists are taken before the calls, so a release reached from
    // inside them finds nothing left.
    auto tweens = std::move(tweens_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    tweens_.clear();
    for (auto& t : tweens) t.kill();
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& p : pointers) {
        if (auto target = p.target.lock()) MouseTouch::removeEventListener(*target, p.name, p.id);
    }
}

}  // namespace game
