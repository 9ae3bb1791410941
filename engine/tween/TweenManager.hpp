#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/PropertyTarget.hpp"
#include "engine/tween/Callback.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine::tween {

class TweenManager;
namespace detail {
class Node;
class PropertyTween;
class SequenceNode;
}  // namespace detail

// Handle of a tween, sequence or delayed call. It holds the animation weakly:
// dropping the handle does not stop anything, and a handle of an animation
// that has ended or was killed is inert.
class TweenHandle {
public:
    TweenHandle() = default;

    // True until the animation has ended or was killed.
    bool active() const;
    // Stops where it stands; no further callbacks. Safe from its own callbacks.
    void kill();
    // Jumps to the end: the end values are set and onComplete runs (for a
    // delayed call: the call runs now). An endless tween ends on its end values.
    void complete();

protected:
    explicit TweenHandle(std::weak_ptr<detail::Node> node) : node_(std::move(node)) {}
    std::weak_ptr<detail::Node> node_;
    friend class TweenManager;
};

// A timeline of tweens, pauses and calls, built by chaining. Each item starts
// where the previous ones end (plus the item's own delay) unless `at` places
// it. Items may be added until the sequence ends; the sequence starts on the
// first frame after it was made (after its own delay).
//
//   tweens.sequence().to(view, 0.3, {{"scaleX", 1.1}}).to(view, 0.3, {{"scaleX", 1}}).call(done);
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    Sequence& to(std::shared_ptr<PropertyTarget> target, double durationSec, Props to, TweenOptions opts = {});
    Sequence& from(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, TweenOptions opts = {});
    Sequence& fromTo(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, Props to,
                     TweenOptions opts = {});
    Sequence& call(Callback cb);
    // A pause: the next item starts this many seconds later.
    Sequence& wait(double seconds);
    // The next item starts at this time of the sequence (seconds from its
    // start) instead of at the end; later items follow the furthest end again.
    Sequence& at(double seconds);
    // Length of one play in seconds (infinite when an item repeats without end).
    double durationSec() const;

private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<detail::Node> node) : TweenHandle(std::move(node)) {}
    std::shared_ptr<detail::SequenceNode> lockSequence() const;
};

// Runs property tweens, sequences and delayed calls on engine time.
//
// Time: the frame loop calls advance(nowMs) once per display frame with the
// engine clock; nothing else moves tweens, so they run whatever the game's own
// frame clock does (paused or not). Anything made between two advances starts
// at the time of the last advance (all that a frame's handlers start shares
// one start time); anything made before the first advance starts at the first.
//
// Ownership: a tween holds its target until it ends or is killed; callbacks
// hold their receivers weakly (Callback). Callbacks run inside advance (or
// inside complete/killTweensOf(..., true)) and may create or kill anything,
// themselves included; what they create starts moving on the next frame.
//
// Overwrite: when a tween starts (its delay is over), the same properties of
// the same target are taken from every other tween that is running on it; a
// running tween left without properties is killed without onComplete. A tween
// still waiting out its delay takes nothing and loses nothing.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Moves the properties from their values at the start to `to`.
    TweenHandle to(std::shared_ptr<PropertyTarget> target, double durationSec, Props to, TweenOptions opts = {});
    // Moves the properties from `from` to the values they have now; shows the
    // `from` values at once (see TweenOptions::immediateRender).
    TweenHandle from(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, TweenOptions opts = {});
    // Moves the properties from `from` to `to`; a property named only in `to`
    // starts from its value at the start.
    TweenHandle fromTo(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, Props to,
                       TweenOptions opts = {});
    // Sets the properties now and takes them from running tweens of the target.
    void set(const std::shared_ptr<PropertyTarget>& target, const Props& values);
    // Calls `cb` once after `delaySec` seconds.
    TweenHandle delayedCall(double delaySec, Callback cb);
    Sequence sequence(SequenceOptions opts = {});

    // Kills every tween of the target, also those inside sequences, where they
    // stand; with `complete` each first jumps to its end values and runs its
    // onComplete. Delayed calls are not tweens of a target: see below.
    void killTweensOf(const PropertyTarget* target, bool complete = false);
    template <class T>
    void killTweensOf(const std::shared_ptr<T>& target, bool complete = false) {
        killTweensOf(static_cast<const PropertyTarget*>(target.get()), complete);
    }
    // True while a tween of the target exists (waiting, running or in a sequence).
    bool isTweening(const PropertyTarget* target) const;

    // Kills the delayed calls whose receiver is `owner`.
    template <class T>
    void killDelayedCallsTo(const std::shared_ptr<T>& owner) {
        killCallsWhere([&](const Callback& cb) { return cb.ownedBy(owner); });
    }
    // Kills the delayed calls of that member function on that receiver.
    template <class T, class C, class M>
    void killDelayedCallsTo(const std::shared_ptr<T>& receiver, M C::*method) {
        killCallsWhere([&](const Callback& cb) { return cb.calls(receiver, method); });
    }

    // The per-frame hook: moves everything to engine time `nowMs` (a time
    // earlier than the last one is taken as the last one). Not re-entrant: a
    // call from inside a callback is ignored.
    void advance(double nowMs);
    // Kills everything without callbacks and forgets the time, as new.
    void clear();
    // Tweens, sequences and delayed calls that have neither ended nor been killed.
    std::size_t activeCount() const;
    // Time of the last advance (0 before the first).
    double nowMs() const { return now_; }

    // The process-wide manager the game uses; the harness clears it per test.
    static TweenManager& global();

private:
    friend class Sequence;
    friend class TweenHandle;
    friend class detail::Node;
    friend class detail::PropertyTween;
    friend class detail::SequenceNode;

    void adopt(const std::shared_ptr<detail::Node>& node);
    std::shared_ptr<detail::PropertyTween> makeTween(int kind, std::shared_ptr<PropertyTarget> target,
                                                     double durationSec, Props from, Props to,
                                                     const TweenOptions& opts);
    void killCallsWhere(const std::function<bool(const Callback&)>& match);
    void index(detail::PropertyTween* tween);
    void unindex(detail::PropertyTween* tween);
    // Takes the running tween's properties from the other running tweens of its target.
    void overwrite(detail::PropertyTween& newer);
    std::vector<detail::PropertyTween*> tweensOf(const PropertyTarget* target) const;
    void compact();
    // Drops a released target now, or at the end of the current operation when
    // callbacks are running (a target's destructor may come back here).
    void release(std::shared_ptr<PropertyTarget> target);

    // Marks an operation that runs callbacks; released targets wait for its end.
    class Busy {
    public:
        explicit Busy(TweenManager* m);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager* m_;
    };

    std::vector<std::shared_ptr<detail::Node>> roots_;
    std::vector<std::shared_ptr<detail::Node>> pending_;
    std::unordered_map<const PropertyTarget*, std::vector<detail::PropertyTween*>> byTarget_;
    double now_ = 0;
    bool hasTime_ = false;
    bool advancing_ = false;
    int busy_ = 0;
    std::vector<std::shared_ptr<PropertyTarget>> released_;
};

}  // namespace engine::tween
