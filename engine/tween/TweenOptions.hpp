#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Callback.hpp"
#include "engine/tween/Ease.hpp"

namespace engine::tween {

// One numeric property and the value a tween moves it to (or from).
struct PropValue {
    std::string name;
    double value = 0;
};
using Props = std::vector<PropValue>;

// Timing and callbacks shared by tweens and sequences. The setters chain:
//   TweenOptions().delay(0.3).ease(Ease::backOut(2)).onComplete({weak_from_this(), &Step::next})
// Times are in seconds; negative or NaN times count as 0.
template <class Derived>
class TimingOptions {
public:
    // Seconds to wait before the start. The start values of a `to` are read,
    // and a newer tween overwrites the same properties of running ones, only
    // when this delay is over.
    Derived& delay(double seconds) { return set(delaySec, seconds); }
    // Extra plays after the first; -1 repeats without end.
    Derived& repeat(int count) {
        repeatCount = count;
        return self();
    }
    // Seconds of pause before each repeat; the values hold where the play ended.
    Derived& repeatDelay(double seconds) { return set(repeatDelaySec, seconds); }
    // Once, when the delay is over (before the first update).
    Derived& onStart(Callback cb) { return set(start, std::move(cb)); }
    // Once per frame in which the values changed, including the last one.
    Derived& onUpdate(Callback cb) { return set(update, std::move(cb)); }
    // Each time a repeat begins (once per frame even if a long frame skipped several).
    Derived& onRepeat(Callback cb) { return set(repeated, std::move(cb)); }
    // When the last play ends, or when the tween is completed early.
    Derived& onComplete(Callback cb) { return set(complete, std::move(cb)); }

    double delaySec = 0;
    int repeatCount = 0;
    double repeatDelaySec = 0;
    Callback start;
    Callback update;
    Callback repeated;
    Callback complete;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    template <class F, class V>
    Derived& set(F& field, V&& value) {
        field = std::forward<V>(value);
        return self();
    }
};

// Options of a property tween. Without `ease` a tween eases out quadratically.
class TweenOptions : public TimingOptions<TweenOptions> {
public:
    TweenOptions& ease(Ease e) {
        easing = e;
        return *this;
    }
    // Every other play runs backwards (from the end values to the start values).
    TweenOptions& yoyo(bool on = true) {
        yoyoOn = on;
        return *this;
    }
    // Whether the start values are shown at once, at creation, rather than when
    // the delay is over. `from` and `fromTo` render at once unless told not to;
    // `to` never does (its start values are not known before it starts).
    TweenOptions& immediateRender(bool on) {
        immediate = on;
        return *this;
    }

    Ease easing;
    bool yoyoOn = false;
    std::optional<bool> immediate;
};

// Options of a sequence (a timeline of tweens, pauses and calls).
class SequenceOptions : public TimingOptions<SequenceOptions> {};

}  // namespace engine::tween
