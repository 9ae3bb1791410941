/*
 * Forwards to the single manager returned by TweenManager::global() and keeps no state here, so
 * work begun through these functions can be found and killed by code that uses the manager
 * directly. Arguments taken by value are moved onward.
 */
#pragma once
// Shorthands on the process-wide TweenManager, for game code:
//   engine::tween::to(view, 0.5, {{"x", 100}}, TweenOptions().ease(Ease::backOut()));
#include "engine/tween/TweenManager.hpp"

namespace engine::tween {

inline TweenHandle to(std::shared_ptr<PropertyTarget> target, double durationSec, Props values,
                      TweenOptions opts = {}) {
    return TweenManager::global().to(std::move(target), durationSec, std::move(values), std::move(opts));
}
inline TweenHandle from(std::shared_ptr<PropertyTarget> target, double durationSec, Props values,
                        TweenOptions opts = {}) {
    return TweenManager::global().from(std::move(target), durationSec, std::move(values), std::move(opts));
}
// Start values come before end values; both are Props, so swapping them still compiles and runs
// the tween backwards.
inline TweenHandle fromTo(std::shared_ptr<PropertyTarget> target, double durationSec, Props fromValues,
                          Props toValues, TweenOptions opts = {}) {
    return TweenManager::global().fromTo(std::move(target), durationSec, std::move(fromValues), std::move(toValues),
                                         std::move(opts));
}
inline void set(const std::shared_ptr<PropertyTarget>& target, const Props& values) {
    TweenManager::global().set(target, values);
}
inline TweenHandle delayedCall(double delaySec, Callback cb) {
    return TweenManager::global().delayedCall(delaySec, std::move(cb));
}
inline Sequence sequence(SequenceOptions opts = {}) { return TweenManager::global().sequence(std::move(opts)); }

// Delayed calls have their own kill functions below; GameApp's teardown uses both kinds on an
// object.
template <class T>
void killTweensOf(const std::shared_ptr<T>& target, bool complete = false) {
    TweenManager::global().killTweensOf(target, complete);
}
inline bool isTweening(const PropertyTarget* target) { return TweenManager::global().isTweening(target); }
template <class T>
void killDelayedCallsTo(const std::shared_ptr<T>& owner) {
    TweenManager::global().killDelayedCallsTo(owner);
}
// Narrows the kill to one method of the receiver. C is deduced apart from T, so a method inherited
// from a base class fits.
template <class T, class C, class M>
void killDelayedCallsTo(const std::shared_ptr<T>& receiver, M C::*method) {
    TweenManager::global().killDelayedCallsTo(receiver, method);
}

}  // namespace engine::tween
