/*
 * Works out from the elapsed time where an animation stands, then writes the property values or
 * runs the calls due at that moment. advanceTo is the per-frame path: wait out the delay, start
 * once, find the current play, render, fire callbacks; finishNow goes straight to the end. `done`
 * marks an end that rewind undoes for the next play of a sequence, while `dead` is final.
 * Callbacks and property writes may kill the node, so liveness is tested again after them.
 */
#include "engine/tween/TweenNodes.hpp"

#include <algorithm>

#include "engine/system/Trace.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine::tween::detail {
namespace {
// A frame longer than this many plays of a repeating sequence skips the plays
// in between instead of running each one.
constexpr double kMaxCatchUpPlays = 64;
}  // namespace

// key reads the member target, because t has already been moved from; target must therefore stay
// declared before key.
PropertyTween::PropertyTween(TweenManager* m, std::shared_ptr<PropertyTarget> t, const TweenOptions& opts,
                             double durationSec)
    : Node(m), target(std::move(t)), key(target.get()), ease(opts.easing), yoyo(opts.yoyoOn),
      onStart(opts.start), onUpdate(opts.update), onRepeat(opts.repeated), onComplete(opts.complete) {
    timing.delayMs = toMs(opts.delaySec);
    timing.durMs = toMs(durationSec);
    timing.repeatDelayMs = toMs(opts.repeatDelaySec);
    timing.repeat = opts.repeatCount < 0 ? -1 : opts.repeatCount;
}

PropertyTween::~PropertyTween() {
    // Every path that drops a tween kills it first; this keeps the index free
    // of a dangling entry should one ever not.
    if (indexed && manager) manager->unindex(this);
}

// Marks entries instead of erasing them, since a property write inside render can lead here while
// that loop walks props. The result is false also when nothing was live before.
bool PropertyTween::dropProperty(const std::string& name) {
    bool any = false;
    for (auto& p : props) {
        if (p.live && p.name == name) p.live = false;
        any = any || p.live;
    }
    return any;
}

void PropertyTween::begin() {
    started = true;
    for (auto& p : props) {
        // Missing values are read only now, so a `to` tween with a delay starts from what the
        // property holds when the delay is over.
        if (!p.live || (p.hasStart && p.hasEnd)) continue;
        double v = 0;
        if (!target->getNumber(p.name, v) || !std::isfinite(v)) {
            system::trace("[tween] the target has no numeric property \"" + p.name + "\"; it is not tweened");
            p.live = false;
            continue;
        }
        if (!p.hasStart) p.start = v, p.hasStart = true;
        if (!p.hasEnd) p.end = v, p.hasEnd = true;
    }
    // Follows the reads, so a property that could not be read takes nothing from other tweens.
    if (manager) manager->overwrite(*this);
    fire(onStart);
}

void PropertyTween::render(double progress, bool reversed) {
    const double r = ease(reversed ? 1 - progress : progress);
    for (const auto& p : props) {
        if (!p.live) continue;
        // The stored ends are used as they are, because the formula can miss `end` by a rounding
        // error.
        const double v = r == 1 ? p.end : r == 0 ? p.start : p.start + (p.end - p.start) * r;
        // If this write leads to kill, target is empty afterwards and another turn would
        // dereference null.
        target->setNumber(p.name, v);
        if (dead) return;  // a target may react to a change; stop if that killed us
    }
}

void PropertyTween::renderStart() {
    for (const auto& p : props)
        if (p.live && p.hasStart) target->setNumber(p.name, p.start);
}

void PropertyTween::renderFinal() {
    // A yoyo tween with an odd number of repeats ends going backwards, on its start values.
    const bool reversed = yoyo && timing.repeat > 0 && timing.repeat % 2 == 1;
    render(1, reversed);
}

bool PropertyTween::endPass() {
    if (dead) return true;
    done = true;  // before the callbacks: completing from inside them is a no-op
    onUpdate();
    if (!dead) onComplete();
    return true;
}

bool PropertyTween::advanceTo(double elapsed) {
    if (!alive()) return true;
    if (elapsed < timing.delayMs) return false;
    if (!started) {
        begin();
        if (!alive()) return true;
    }
    const double local = elapsed - timing.delayMs;
    if (local >= timing.activeMs()) {
        renderFinal();
        return endPass();
    }
    // Example: plays of 100 ms with 50 ms between them. local 170 gives cycle 1, within 20 and
    // progress 0.2, which yoyo mirrors to 0.8. At local 120 the cap of 1 holds the play's last
    // state through the pause.
    const double cycleLen = timing.durMs + timing.repeatDelayMs;
    double cycle = 0;
    double within = local;
    if (cycleLen > 0) {
        cycle = std::floor(local / cycleLen);
        within = local - cycle * cycleLen;
    }
    const double progress = timing.durMs > 0 ? std::min(within / timing.durMs, 1.0) : 1.0;
    render(progress, yoyo && std::fmod(cycle, 2.0) == 1.0);
    if (!alive() || !fire(onUpdate)) return true;
    // Several plays passed in one frame give a single onRepeat.
    if (cycle > lastCycle_) {
        lastCycle_ = cycle;
        if (!fire(onRepeat)) return true;
    }
    return false;
}

void PropertyTween::finishNow() {
    if (!alive()) return;
    if (!started) {
        begin();
        if (!alive()) return;
    }
    renderFinal();
    endPass();
}

void PropertyTween::kill() {
    if (dead) return;
    dead = true;
    if (manager) {
        // The index entry must go before the target, whose address may be reused once it is
        // destroyed.
        if (indexed) manager->unindex(this);
        manager->release(std::move(target));
    }
    target.reset();
}

// started stays true, so later plays reuse the values of the first, and neither onStart nor the
// overwriting happens again. Writing progress 0 puts the start values back.
void PropertyTween::rewind() {
    done = false;
    lastCycle_ = 0;
    if (started && !dead) render(0, false);
}

bool CallNode::advanceTo(double elapsed) {
    if (!alive()) return true;
    if (elapsed < delayMs_) return false;
    // Set before the call, so completing the node from inside cb_ does not run it twice.
    done = true;
    cb_();
    return true;
}

void CallNode::finishNow() {
    if (!alive()) return;
    done = true;
    cb_();
}

SequenceNode::SequenceNode(TweenManager* m, const SequenceOptions& opts)
    : Node(m), onStart(opts.start), onUpdate(opts.update), onRepeat(opts.repeated), onComplete(opts.complete) {
    timing.delayMs = toMs(opts.delaySec);
    timing.repeatDelayMs = toMs(opts.repeatDelaySec);
    timing.repeat = opts.repeatCount < 0 ? -1 : opts.repeatCount;
}

void SequenceNode::add(std::shared_ptr<Node> item) {
    // Example: two 300 ms tweens, the second with a 100 ms delay, get slots 0 and 300 and leave
    // the cursor at 700. A 200 ms item then placed at 100 ends at 300, and the cursor stays at
    // 700.
    const double at = nextAt_.value_or(cursorMs_);
    nextAt_.reset();
    item->inSequence = true;
    const double end = at + item->totalMs();
    items_.push_back({at, std::move(item)});
    cursorMs_ = std::max(cursorMs_, end);
    timing.durMs = std::max(timing.durMs, end);
}

void SequenceNode::wait(double ms) {
    // After `at` the pause shifts the requested slot, not the cursor. A trailing pause still
    // lengthens the sequence.
    if (nextAt_) *nextAt_ += ms;
    else cursorMs_ += ms;
    timing.durMs = std::max(timing.durMs, nextAt_.value_or(cursorMs_));
}

void SequenceNode::renderItems(double t) {
    // By index: an item's callback may add items to this sequence.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (t < items_[i].atMs) continue;
        // Slot and node are copied because an item added by a callback can reallocate items_.
        std::shared_ptr<Node> n = items_[i].node;
        const double at = items_[i].atMs;
        if (!n->alive()) continue;
        n->advanceTo(t - at);
        if (dead) return;
    }
}

bool SequenceNode::advanceTo(double elapsed) {
    if (!alive()) return true;
    if (elapsed < timing.delayMs) return false;
    if (!started_) {
        started_ = true;
        if (!fire(onStart)) return true;
    }
    const double local = elapsed - timing.delayMs;
    const double cycleLen = timing.durMs + timing.repeatDelayMs;
    const double active = timing.activeMs();
    double target = 0;
    // Example: with 600 ms plays and no pause, local 1500 gives target 2. The loop plays out plays
    // 0 and 1 so their calls still run, and play 2 is then rendered at 300.
    if (cycleLen > 0 && std::isfinite(cycleLen)) target = std::floor(local / cycleLen);
    if (timing.repeat >= 0) target = std::min(target, static_cast<double>(timing.repeat));
    while (cycle_ < target) {
        renderItems(timing.durMs);
        if (!alive()) return true;
        cycle_ = target - cycle_ > kMaxCatchUpPlays ? target : cycle_ + 1;
        // Goes backwards so the earliest item writes last. If x went 0 to 10 and then 10 to 20,
        // the rewind writes 10, then 0.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (!it->node->dead) it->node->rewind();
        if (!fire(onRepeat)) return true;
    }
    // A sequence of zero length ends at once, even with endless repeat.
    const bool last = !(cycleLen > 0) || local >= active;
    // With an infinite length cycle_ stays 0, and 0 times infinity would be NaN.
    const double within = std::isfinite(cycleLen) ? local - cycle_ * cycleLen : local;
    renderItems(last ? timing.durMs : std::min(within, timing.durMs));
    if (!alive()) return true;
    if (!last) return !fire(onUpdate);
    done = true;
    onUpdate();
    if (!dead) onComplete();
    return true;
}

void SequenceNode::finishNow() {
    if (!alive()) return;
    if (!started_) {
        started_ = true;
        if (!fire(onStart)) return;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        std::shared_ptr<Node> n = items_[i].node;
        if (!n->alive()) continue;
        const double total = n->totalMs();
        // An endless item has no total to advance to, so it is finished directly. Only the current
        // play is completed; outstanding repeats are skipped.
        if (std::isfinite(total)) n->advanceTo(total);
        else n->finishNow();
        if (!alive()) return;
    }
    done = true;
    onUpdate();
    if (!dead) onComplete();
}

void SequenceNode::kill() {
    if (dead) return;
    dead = true;
    // items_ is not cleared, because renderItems may be walking it.
    for (auto& it : items_) it.node->kill();
}

void SequenceNode::rewind() {
    done = false;
    cycle_ = 0;
    // Unlike a tween, a rewound sequence fires onStart again in its next play.
    started_ = false;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (!it->node->dead) it->node->rewind();
}

}  // namespace engine::tween::detail
