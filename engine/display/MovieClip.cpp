/*
 * Plays a timeline: tracks the current frame, builds and removes the children placed on it, and
 * runs the scripts attached to frames. Every frame change goes through enterFrame, which applies
 * the stop mark, marks the script pending and lets syncChildren match the children to the frame.
 * Gotos run the script straight away, while advanceFrame leaves it for a later runPendingScript
 * call. Listeners and scripts may call back into the clip, so the methods here keep it alive and
 * copy what they still need.
 */
#include "engine/display/MovieClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/system/Trace.hpp"

namespace engine {
namespace {
// One immutable empty timeline is shared by the clips that have none of their own, so timeline_ is
// never null and needs no checks.
std::shared_ptr<const Timeline> emptyTimeline() {
    static const auto t = std::make_shared<const Timeline>();
    return t;
}
}  // namespace

// No frame is entered here, so the flag is set by hand: a script added to frame 1 later still gets
// its run.
MovieClip::MovieClip() : timeline_(emptyTimeline()) { scriptPending_ = true; }

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : MovieClip() { setTimeline(std::move(timeline)); }

MovieClip::~MovieClip() = default;

std::string MovieClip::describe() const {
    std::string s = "MovieClip '" + name() + "'";
    if (!timeline_->symbol.empty()) s += " (symbol '" + timeline_->symbol + "')";
    return s;
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    if (!timeline) timeline = emptyTimeline();
    // Children of the previous timeline go.
    for (auto& slot : slots_) {
        auto inst = slot.instance.lock();
        if (inst && inst->parent() == this) {
            // The flag tells childRemoved that the timeline, not game code, takes the child away,
            // so the slot is not marked taken.
            removingByTimeline_ = true;
            removeChild(inst.get());
            removingByTimeline_ = false;
        }
    }
    timeline_ = std::move(timeline);
    slots_.assign(timeline_->placements.size(), Slot{});
    playing_ = true;
    enterFrame(1);
}

std::string MovieClip::currentLabel() const { return timeline_->labelAtOrBefore(frame_); }
std::string MovieClip::currentFrameLabel() const { return timeline_->labelOn(frame_); }

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

int MovieClip::clampFrame(int frame, const char* what) const {
    int total = timeline_->totalFrames;
    if (frame < 1 || frame > total) {
        system::trace(describe() + ": " + what + " frame " + std::to_string(frame) + " is outside 1.." +
                      std::to_string(total));
        // The inner max keeps the bounds in order when the timeline has no frames, since
        // std::clamp needs low <= high. With 10 frames, 12 becomes 10 and 0 becomes 1.
        return std::clamp(frame, 1, std::max(1, total));
    }
    return frame;
}

int MovieClip::resolveLabel(std::string_view label, const char* what) const {
    int f = timeline_->labelFrame(label);
    if (f == 0) system::trace(describe() + ": " + what + " unknown frame label '" + std::string(label) + "'");
    return f;
}

void MovieClip::gotoFrame(int frame, bool play) {
    auto keep = EventDispatcher::weak_from_this().lock();
    // Already on this frame: only the play state changes, so gotoAndPlay on a frame with a stop
    // mark sets the clip going past it.
    if (frame == frame_) {
        playing_ = play;
        return;
    }
    enterFrame(frame);
    // The stop mark of the entered frame wins over gotoAndPlay. This is settled before the script
    // runs, so a play or stop call in the script has the last word.
    if (!play || timeline_->hasStop(frame_)) playing_ = false;
    else playing_ = true;
    runPendingScript();
}

void MovieClip::gotoAndStop(int frame) { gotoFrame(clampFrame(frame, "gotoAndStop"), false); }
void MovieClip::gotoAndPlay(int frame) { gotoFrame(clampFrame(frame, "gotoAndPlay"), true); }
void MovieClip::gotoAndStop(std::string_view label) {
    if (int f = resolveLabel(label, "gotoAndStop")) gotoFrame(f, false);
}
void MovieClip::gotoAndPlay(std::string_view label) {
    if (int f = resolveLabel(label, "gotoAndPlay")) gotoFrame(f, true);
}
void MovieClip::nextFrame() {
    if (frame_ < totalFrames()) gotoFrame(frame_ + 1, false);
    else playing_ = false;
}
void MovieClip::prevFrame() {
    if (frame_ > 1) gotoFrame(frame_ - 1, false);
    else playing_ = false;
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (!script) {
        scripts_.erase(frame);
        return;
    }
    scripts_[frame] = Script{false, {}, std::move(script)};
}

void MovieClip::addFrameScript(int frame, std::weak_ptr<const void> receiver, std::function<void()> script) {
    if (!script) {
        scripts_.erase(frame);
        return;
    }
    // A weak_ptr taken from an object that no shared_ptr owns yet, as in its constructor, is
    // already expired, and the script could never run.
    if (receiver.expired()) {
        system::trace(describe() + ": frame script for frame " + std::to_string(frame) +
                      " not added: its receiver is gone or not yet shared");
        return;
    }
    scripts_[frame] = Script{true, std::move(receiver), std::move(script)};
}

bool MovieClip::hasFrameScript(int frame) const { return scripts_.count(frame) != 0; }

void MovieClip::enterFrame(int frame) {
    frame_ = frame;
    if (timeline_->hasStop(frame)) playing_ = false;
    scriptPending_ = true;
    syncChildren();
}

void MovieClip::advanceFrame() {
    // A frame whose script has not run yet has not been shown: a new clip
    // shows frame 1 for one display frame before it moves on.
    if (!playing_ || scriptPending_ || timeline_->totalFrames <= 1) return;
    auto keep = EventDispatcher::weak_from_this().lock();
    // Wraps at the end: of 10 frames, 3 gives 4 and 10 gives 1.
    enterFrame(frame_ % timeline_->totalFrames + 1);
}

void MovieClip::runPendingScript() {
    if (!scriptPending_) return;
    // Cleared first: clearing it after the script would wipe the mark that a setTimeline call
    // inside the script has just set.
    scriptPending_ = false;
    runScript(frame_);
}

void MovieClip::runScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // Copies: the script may replace itself or drop the last reference to
    // this clip.
    Script s = it->second;
    auto keep = EventDispatcher::weak_from_this().lock();
    std::shared_ptr<const void> receiver;
    if (s.guarded) {
        // Holding the lock through the call keeps the receiver alive even if the script drops its
        // last other owner.
        receiver = s.receiver.lock();
        if (!receiver) return;
    }
    s.fn();
}

int MovieClip::insertionIndex(std::size_t slotIndex) const {
    // Below the nearest present child of a higher placement; else above the
    // nearest present child of a lower placement; else at the bottom.
    for (std::size_t j = slotIndex + 1; j < slots_.size(); ++j) {
        auto inst = slots_[j].instance.lock();
        // With placements 0 and 2 present at child indexes 0 and 1, slot 1 gets index 1 and pushes
        // the child of placement 2 up.
        if (inst && inst->parent() == this) return getChildIndex(inst.get());
    }
    for (std::size_t j = slotIndex; j-- > 0;) {
        auto inst = slots_[j].instance.lock();
        if (inst && inst->parent() == this) return getChildIndex(inst.get()) + 1;
    }
    return 0;
}

void MovieClip::syncChildren() {
    // A listener moved the playhead during a sync. The outer call repeats its pass with the new
    // frame_ instead of nesting a second loop over the slots.
    if (syncing_) {
        resync_ = true;
        return;
    }
    auto keep = EventDispatcher::weak_from_this().lock();
    syncing_ = true;
    do {
        resync_ = false;
        for (std::size_t i = 0; i < slots_.size() && i < timeline_->placements.size(); ++i) {
            // Copies: listeners of the events below may change the clip.
            auto timeline = timeline_;
            const TimelinePlacement& p = timeline->placements[i];
            auto inst = slots_[i].instance.lock();
            bool present = inst && inst->parent() == this;
            if (p.spans(frame_)) {
                if (!present && !slots_[i].taken) {
                    inst = p.create ? p.create() : nullptr;
                    if (!inst) continue;
                    if (!p.name.empty()) inst->setName(p.name);
                    inst->setVisible(p.visible);
                    // A placement can switch input off; it never turns back on
                    // what the placed symbol itself switched off.
                    if (!p.mouseEnabled) inst->setMouseEnabled(false);
                    TimelineKey k = p.at(frame_);
                    inst->applyTimelineTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
                    inst->applyTimelineAlpha(k.alpha);
                    // The slot is filled before the child is added, so childRemoved can find it if
                    // a listener removes the child at once.
                    slots_[i].instance = inst;
                    addChildAt(inst, insertionIndex(i));
                } else if (present) {
                    TimelineKey k = p.at(frame_);
                    if (inst->timelineDrivesTransform())
                        inst->applyTimelineTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
                    if (inst->timelineDrivesAlpha()) inst->applyTimelineAlpha(k.alpha);
                }
            } else {
                slots_[i].taken = false;
                slots_[i].instance.reset();
                if (present) {
                    removingByTimeline_ = true;
                    removeChild(inst.get());
                    removingByTimeline_ = false;
                }
            }
            // The swap also set resync_ through enterFrame, so the loop starts again on the new
            // placements.
            if (timeline_ != timeline) break;  // a listener swapped the timeline
        }
    } while (resync_);
    syncing_ = false;
}

void MovieClip::childRemoved(DisplayObject* child) {
    if (removingByTimeline_) return;
    for (auto& slot : slots_) {
        auto inst = slot.instance.lock();
        if (inst.get() == child) {
            slot.taken = true;
            slot.instance.reset();
        }
    }
}

bool MovieClip::getNumber(std::string_view n, double& out) const {
    if (n == "frame" || n == "currentFrame") {
        out = frame_;
        return true;
    }
    return Sprite::getNumber(n, out);
}

bool MovieClip::setNumber(std::string_view n, double v) {
    if (n == "frame" || n == "currentFrame") {
        // The name is known, so the answer stays true, but NaN and infinity cannot be turned into
        // a frame and are ignored.
        if (!std::isfinite(v)) return true;
        // Clamping first keeps the value within int and avoids the out-of-range trace. With 10
        // frames, 3.6 gives 4 and 99 gives 10.
        gotoAndStop(static_cast<int>(std::lround(std::clamp(v, 1.0, double(std::max(1, totalFrames()))))));
        return true;
    }
    return Sprite::setNumber(n, v);
}

}  // namespace engine
