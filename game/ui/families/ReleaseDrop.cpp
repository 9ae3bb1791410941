/*
 * Runs one clip through the states Waiting, Enabled, Flying, Transferring and, with a stream,
 * Done. enable() opens the drag, the drag callbacks handle press and release, the flight's tween
 * ends in onLanded(), and tick() then times the stream. Each entry point checks the state first,
 * so a late or repeated event does nothing. Without a stream the state stays at Transferring and
 * the step's onArrived hook carries on.
 */
#include "game/ui/families/ReleaseDrop.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/controller/sound/SoundCtrller.hpp"

namespace game {

std::shared_ptr<ReleaseDrop> ReleaseDrop::create(std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member) {
    return create(std::move(view), std::move(member), Hooks{});
}

std::shared_ptr<ReleaseDrop> ReleaseDrop::create(std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member,
                                                 Hooks hooks) {
    return std::make_shared<ReleaseDrop>(Key{}, std::move(view), std::move(member), std::move(hooks));
}

ReleaseDrop::ReleaseDrop(Key, std::shared_ptr<engine::MovieClip> view, ReleaseDropMember member, Hooks hooks)
    : StepFamily(std::move(view)), member_(std::move(member)), hooks_(std::move(hooks)) {}

// Works once: a second call finds the state past Waiting and returns, as does a call without a
// clip.
void ReleaseDrop::enable() {
    if (isDestroyed() || state_ != State::Waiting || !member_.clip) return;
    state_ = State::Enabled;
    makeDrag(member_.clip);
    if (member_.hint.atEnable) member_.hint.request(member_.clip.get());
}

bool ReleaseDrop::onTouchBefore(DragCtrller& ctrller) {
    // A press in mid-flight takes the clip back. The flight's tween is killed first, or it would
    // go on pulling the clip from the finger; returning to Enabled lets the next release count.
    if (state_ == State::Flying && member_.grab.duringFlight) {
        engine::tween::killTweensOf(flier());
        state_ = State::Enabled;
    }
    if (state_ != State::Enabled) return false;
    if (member_.grab.transferAtPress && member_.transferClip && member_.clip) {
        auto& transfer = member_.transferClip;
        // The swap happens at the first press only. When the clip is caught again it is already
        // hidden, so the transfer clip stays where the flight was stopped.
        if (member_.clip->visible()) {
            engine::tween::killTweensOf(transfer);
            transfer->setPosition(positionIn(*member_.clip, *transfer));
            transfer->setVisible(true);
            member_.clip->setVisible(false);
        }
        // The press may have landed on the hidden clip, so the drag is pointed at the transfer
        // clip each time.
        ctrller.movedTarget = transfer;
    }
    return true;
}

void ReleaseDrop::onTouchAfter(DragCtrller&) {
    member_.hint.remove();
    if (state_ == State::Enabled && !isDestroyed()) {
        if (!member_.grab.sound.empty()) SoundCtrller::getInstance()->showFx(member_.grab.sound, 1, {}, true);
        run(hooks_.onPressed);
        // The onPressed hook may have destroyed this object, so that is checked again before a
        // tween is started.
        if (isDestroyed()) return;
    }
    if (!member_.grab.scale || state_ != State::Enabled || !member_.clip) return;
    engine::tween::killTweensOf(member_.clip);
    tweenTo(member_.clip, GRAB_SEC, {{"scaleX", *member_.grab.scale}, {"scaleY", *member_.grab.scale}});
}

// Only a release in Enabled counts. The state changes to Flying first, so another release during
// the flight is ignored unless a press has caught the clip.
void ReleaseDrop::onStopAfter(DragCtrller&) {
    if (state_ != State::Enabled || isDestroyed()) return;
    state_ = State::Flying;
    if (!member_.grab.duringFlight) dropDrag();
    member_.hint.remove();
    if (!member_.release.sound.empty())
        SoundCtrller::getInstance()->showFx(member_.release.sound, 1, {}, member_.release.soundImmediate);
    // With transferAtPress the swap was already made in onTouchBefore(); repeating it would put
    // the transfer clip back at the hidden clip's old place.
    if (member_.transferClip && member_.clip && !member_.grab.transferAtPress) {
        member_.transferClip->setPosition(positionIn(*member_.clip, *member_.transferClip));
        member_.transferClip->setVisible(true);
        member_.clip->setVisible(false);
    }
    const auto& clip = flier();
    engine::Point to{member_.home.x, member_.home.y};
    if (member_.flight.marker) to = positionIn(*member_.flight.marker, *clip);
    else if (member_.flight.target) to = *member_.flight.target;
    engine::tween::Props props{{"x", to.x}, {"y", to.y}};
    if (member_.flight.rotation) props.push_back({"rotation", *member_.flight.rotation});
    if (member_.flight.scale) {
        props.push_back({"scaleX", *member_.flight.scale});
        props.push_back({"scaleY", *member_.flight.scale});
    }
    // A quick release can come while the grab's scaling still runs. Killing it keeps two tweens
    // from driving the same scale; without a flight scale the clip stays at the size it had
    // reached.
    engine::tween::killTweensOf(clip);
    tweenTo(clip, member_.flight.sec, std::move(props),
            engine::tween::TweenOptions().ease(member_.flight.ease).onComplete(guard<ReleaseDrop>(&ReleaseDrop::onLanded)));
    run(hooks_.onReleased);
}

void ReleaseDrop::onLanded() {
    state_ = State::Transferring;
    // Needed for duringFlight, where the drag was kept through the flight; from here a press can
    // no longer take the clip back.
    dropDrag();
    if (member_.stream && view_) {
        const auto& s = *member_.stream;
        if (s.itemClass) {
            particles_ = ParticleSystem::create(*s.itemClass, s.config);
            particles_->setPosition(s.at);
            view_->addChild(particles_);
            particles_->start();
        }
        times_ = 0;
    }
    run(hooks_.onArrived);
}

void ReleaseDrop::tick(const TickInfo& info) {
    if (state_ != State::Transferring || !member_.stream || isDestroyed()) return;
    const auto& s = *member_.stream;
    // The cast drops the fraction of each tick, so a dt of 16.7 adds 16 ms.
    times_ += static_cast<int>(info.dt);
    const double f = static_cast<double>(times_) / s.durationMs;
    // The layers are applied before the end test, so they also get the last value, which can pass
    // 1: with 3000 ms, going from 2990 to 3006 gives f = 1.002.
    for (const auto& rule : s.layers) rule.apply(f);
    if (times_ >= s.durationMs) endStream();
}

void ReleaseDrop::endStream() {
    // Set first, so that tick() cannot end the stream twice. onTransferred runs as soon as the
    // exit has been started, not when the clip is out.
    state_ = State::Done;
    if (particles_) particles_->stop();
    leave();
    run(hooks_.onTransferred);
}

void ReleaseDrop::leave(engine::tween::Callback then) {
    // With no exit or no clip, `then` runs immediately, inside this call.
    if (!member_.exit || !member_.clip) {
        run(then);
        return;
    }
    const auto& e = *member_.exit;
    const auto& clip = member_.clip;
    // The goal is fixed now, before any delay: from x 400 with dx 600 the clip goes to 1000.
    engine::tween::Props props{{"x", clip->x() + e.dx}};
    if (e.rotation) props.push_back({"rotation", *e.rotation});
    if (e.alpha) props.push_back({"alpha", *e.alpha});
    tweenTo(clip, e.sec, std::move(props), engine::tween::TweenOptions().delay(e.delaySec).ease(e.ease).onComplete(std::move(then)));
}

// endStream() only stops the particles; they are destroyed and let go here, also when the step
// ends in mid-stream.
void ReleaseDrop::onDestroy() {
    member_.hint.remove();
    if (particles_) particles_->destroy();
    particles_.reset();
}

}  // namespace game
