/*
 * Adds up the time a dragged clip spends inside a zone and finishes once the total reaches the
 * duration. enable() makes the tool draggable; the drag callbacks then choose the clip in the hand
 * and switch objStatus_ between HELD and POURING. tick() counts only while POURING, drives the
 * growth layers and calls complete(), which runs onComplete_, ends the drag and sends the clip
 * away before onGone_ runs. The particles and the loop sound follow the status: entering the zone
 * starts or resumes them, and leaving it or letting go halts them.
 */
#include "game/ui/families/ZonePour.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/effect/BtnEffect.hpp"

namespace game {

std::shared_ptr<ZonePour> ZonePour::create(std::shared_ptr<engine::MovieClip> view, ZonePourMember member,
                                           engine::tween::Callback onComplete, engine::tween::Callback onGone) {
    return std::make_shared<ZonePour>(Key{}, std::move(view), std::move(member), std::move(onComplete),
                                      std::move(onGone));
}

ZonePour::ZonePour(Key, std::shared_ptr<engine::MovieClip> view, ZonePourMember member,
                   engine::tween::Callback onComplete, engine::tween::Callback onGone)
    : StepFamily(std::move(view)),
      member_(std::move(member)),
      onComplete_(std::move(onComplete)),
      onGone_(std::move(onGone)) {}

// The clip that follows the finger. Without a proxy every mode falls back to the tool, so the
// result is null only when there is no tool either.
const std::shared_ptr<engine::DisplayObject>& ZonePour::held() const {
    const auto& hold = member_.hold;
    return hold.mode == ZonePourMember::Hold::Mode::Own || !hold.proxy ? hold.tool : hold.proxy;
}

void ZonePour::enable() {
    // A second call returns here, before times_ is reset, and so keeps the time already counted.
    if (isDestroyed() || enabled_ || complete_ || !member_.hold.tool) return;
    enabled_ = true;
    objStatus_ = HELD;
    times_ = 0;
    if (member_.hold.pressEffect) BtnEffect::create(member_.hold.tool);
    makeDrag(member_.hold.tool);
    if (member_.flow.made == ZonePourMember::Flow::Made::AtEnable) makeParticles();
    if (member_.hint.atEnable) member_.hint.request(member_.hold.tool.get());
}

void ZonePour::makeParticles() {
    // With AtPress or AtTouch this is called at each press; the check on particles_ keeps it to
    // one system.
    if (particles_ || !member_.flow.itemClass || !view_) return;
    particles_ = ParticleSystem::create(*member_.flow.itemClass, member_.flow.particles);
    particles_->setPosition(0, 0);
    view_->addChild(particles_);
    // complete() lets go of particles_, but this list still holds the system so that onDestroy()
    // can destroy it.
    made_.push_back(particles_);
}

bool ZonePour::onTouchBefore(DragCtrller& ctrller) {
    // The hint goes at any press, even one that is turned down below.
    member_.hint.remove();
    if (!enabled_ || complete_ || isDestroyed()) return false;
    if (member_.hold.mode != ZonePourMember::Hold::Mode::Own && member_.hold.proxy) {
        // A proxy that is still visible may be flying home from the last release; the press is
        // turned down until it has been hidden, for instance by onReleaseHome().
        if (member_.hold.proxy->visible()) return false;
        auto& proxy = *member_.hold.proxy;
        if (member_.hold.mode == ZonePourMember::Hold::Mode::ProxyAtTouch) {
            const engine::Point p = toView(ctrller.touchedPt);
            proxy.setPosition(p.x, p.y + ScreenSolution::getInstance().dragYOffset);
            proxy.setRotation(member_.hold.proxyRotation);
            if (member_.hold.hideToolOnPress) member_.hold.tool->setVisible(false);
        } else {
            // The proxy takes the tool's place and the tool hides, so that the one seems to be
            // picked up as the other.
            proxy.setPosition(positionIn(*member_.hold.tool, proxy));
            proxy.setRotation(0);
            member_.hold.tool->setVisible(false);
        }
        proxy.setVisible(true);
        // The press landed on the tool, but from here the drag has to move the proxy.
        ctrller.movedTarget = member_.hold.proxy;
    }
    if (member_.flow.made == ZonePourMember::Flow::Made::AtPress) makeParticles();
    return true;
}

void ZonePour::onTouchAfter(DragCtrller&) {
    if (!enabled_ || complete_ || isDestroyed()) return;
    objStatus_ = HELD;
    // A tool flying home is taken back into the hand where it is.
    if (member_.hold.mode == ZonePourMember::Hold::Mode::Own) engine::tween::killTweensOf(member_.hold.tool);
    if (member_.flow.made == ZonePourMember::Flow::Made::AtTouch) makeParticles();
    // The layers are set to zero growth at the first touch only; a later touch must not undo what
    // has already grown.
    if (!touched_ && member_.growth.showOnFirstTouch) {
        for (const auto& rule : member_.growth.layers) {
            if (!rule.layer) continue;
            rule.layer->setVisible(true);
            rule.apply(0);
        }
    }
    touched_ = true;
    if (const auto scale = member_.hold.grabScale) tweenTo(held(), GRAB_SEC, {{"scaleX", *scale}, {"scaleY", *scale}});
    if (!member_.hold.grabSound.empty()) SoundCtrller::getInstance()->showFx(member_.hold.grabSound, 1, {}, true);
}

void ZonePour::onMoveAfter(DragCtrller&) {
    if (!enabled_ || complete_ || isDestroyed() || !held() || !view_) return;
    // The zone is tested with the position of the held clip, not with that of the finger.
    const engine::Point at{held()->x(), held()->y()};
    const engine::Point emitter{at.x + member_.flow.emitterOffset.x, at.y + member_.flow.emitterOffset.y};
    if (!member_.flow.emitterOnlyInZone && particles_) particles_->setEmitter(emitter);
    if (member_.zone.contains(at, *view_)) {
        // With emitterOnlyInZone the emitter stays at the last point inside the zone while the
        // clip is outside.
        if (member_.flow.emitterOnlyInZone && particles_) particles_->setEmitter(emitter);
        // Only the change of status counts, so further moves inside the zone do not restart the
        // tilt and the loop sound.
        if (objStatus_ == HELD) enterZone();
    } else if (objStatus_ == POURING) {
        leaveZone();
    }
}

void ZonePour::enterZone() {
    objStatus_ = POURING;
    if (member_.tilt.on) {
        // A turn back begun by leaveZone() may still be running and would pull against the new
        // tilt.
        engine::tween::killTweensOf(held());
        const double to = member_.tilt.marker ? member_.tilt.marker->rotation() : member_.tilt.rotation;
        tweenTo(held(), member_.tilt.sec, {{"rotation", to}}, engine::tween::TweenOptions().ease(member_.tilt.ease));
    }
    startLoop();
    if (particles_) {
        // The first entry starts the system; later ones lift the pause set by leaveZone() or
        // onStopAfter().
        if (!particles_->isStarting()) particles_->start();
        else particles_->pause(false);
    }
}

void ZonePour::leaveZone() {
    objStatus_ = HELD;
    if (member_.tilt.on) {
        engine::tween::killTweensOf(held());
        tweenTo(held(), member_.tilt.backSec, {{"rotation", member_.tilt.restRotation}},
                engine::tween::TweenOptions().ease(member_.tilt.backEase));
    }
    if (particles_) particles_->pause(true);
    stopLoop();
}

void ZonePour::tick(const TickInfo& info) {
    if (!enabled_ || complete_ || isDestroyed() || objStatus_ != POURING) return;
    // Leaving the zone or letting go does not reset times_, so visits add up: with a duration of
    // 3000, a visit of 1000 and a later one of 2000 complete the pour.
    times_ += static_cast<int>(info.dt);
    if (const auto& spin = member_.growth.spinLayer) spin->setRotation(spin->rotation() + member_.growth.spinPerTick);
    if (times_ >= member_.growth.delayMs) {
        const int span = member_.growth.spanMs.value_or(member_.durationMs);
        // The share of the growth done since the delay: with delayMs 500 and a span of 2000,
        // times_ 1500 gives 0.5. It is not capped here and passes 1 once the span is over. A span
        // of zero gives 1 at once, which also avoids the division.
        const double f = span > 0 ? static_cast<double>(times_ - member_.growth.delayMs) / span : 1.0;
        for (const auto& rule : member_.growth.layers) rule.apply(f);
    }
    if (times_ >= member_.durationMs) complete();
}

void ZonePour::complete() {
    // Set before the callback, so that nothing called from it can count or complete again. The
    // callback may also destroy this object, which is why that is checked before the members are
    // used further.
    complete_ = true;
    run(onComplete_);
    if (isDestroyed()) return;
    if (particles_) particles_->stop();
    particles_.reset();
    objStatus_ = HELD;
    times_ = 0;
    dropDrag();
    stopLoop();
    member_.hint.remove();
    // The tool takes no more presses: its press effect would otherwise stop
    // the leaving tween under a finger that rolls over it.
    if (member_.hold.pressEffect) BtnEffect::remove(member_.hold.tool);

    const auto& exit = member_.exit;
    if (exit.hideProxy && member_.hold.proxy) member_.hold.proxy->setVisible(false);
    if (exit.hideTool && member_.hold.tool) member_.hold.tool->setVisible(false);
    std::shared_ptr<engine::DisplayObject> mover;
    if (exit.mover == ZonePourMember::Exit::Mover::Proxy) mover = member_.hold.proxy;
    if (exit.mover == ZonePourMember::Exit::Mover::Tool) mover = member_.hold.tool;
    // With no clip to send away, onGone_ runs at once, within the same call as onComplete_.
    if (!mover) {
        onExitDone();
        return;
    }
    if (exit.killTweens) engine::tween::killTweensOf(mover);
    // The exit is relative to where the clip was when the time ran out; alpha and rotation stay as
    // they are unless the member gives them.
    engine::tween::Props props{{"x", mover->x() + exit.dx}};
    if (exit.alpha) props.push_back({"alpha", *exit.alpha});
    if (exit.rotation) props.push_back({"rotation", *exit.rotation});
    tweenTo(mover, exit.sec, std::move(props),
            engine::tween::TweenOptions().ease(exit.ease).onComplete(guard<ZonePour>(&ZonePour::onExitDone)));
}

void ZonePour::onExitDone() {
    if (member_.exit.removeProxy && member_.hold.proxy) member_.hold.proxy->removeFromParent();
    if (member_.exit.removeTool && member_.hold.tool) member_.hold.tool->removeFromParent();
    gone_ = true;
    run(onGone_);
}

void ZonePour::onStopAfter(DragCtrller&) {
    if (!enabled_ || complete_ || isDestroyed() || !held()) return;
    // This stops tick() from counting, while times_ keeps its value for the next press.
    objStatus_ = HELD;
    if (particles_) particles_->pause(true);
    stopLoop();
    const auto& rel = member_.release;
    const auto& clip = held();
    if (rel.kind == ZonePourMember::Release::Kind::HideAtOnce) {
        clip->setVisible(false);
    } else {
        if (rel.killTweens) engine::tween::killTweensOf(clip);
        engine::Point to{member_.hold.home.x, member_.hold.home.y};
        // The flight can end where the tool stands now, not at home. This applies only to a proxy,
        // since the tool would otherwise be sent to the place it is already at.
        if (rel.to == ZonePourMember::Release::To::ToolPosition && member_.hold.tool && clip != member_.hold.tool)
            to = positionIn(*member_.hold.tool, *clip);
        engine::tween::TweenOptions opts;
        opts.ease(rel.ease);
        if (rel.hideAfter) opts.onComplete(guard<ZonePour>(&ZonePour::onReleaseHome));
        tweenTo(clip, rel.sec, {{"x", to.x}, {"y", to.y + rel.dy}, {"rotation", rel.rotation}}, std::move(opts));
    }
    auto& hint = member_.hint;
    // A negative delay means that the hint is not requested again.
    if (hint.againAfterReleaseMs >= 0) hint.request(member_.hold.tool.get(), hint.againAfterReleaseMs);
}

// Undoes the exchange made in onTouchBefore(): the proxy hides and the tool shows again, ready for
// the next press.
void ZonePour::onReleaseHome() {
    if (member_.hold.proxy && member_.hold.proxy != member_.hold.tool) member_.hold.proxy->setVisible(false);
    if (member_.hold.tool) member_.hold.tool->setVisible(true);
}

void ZonePour::startLoop() {
    if (member_.flow.loopSound.empty()) return;
    SoundCtrller::getInstance()->showFx(member_.flow.loopSound, 0, {}, member_.flow.loopImmediate);
}

void ZonePour::stopLoop() {
    if (!member_.flow.loopSound.empty()) SoundCtrller::getInstance()->stopFx(member_.flow.loopSound);
}

void ZonePour::onDestroy() {
    // The object may be destroyed in the middle of a pour, with the loop still sounding.
    stopLoop();
    member_.hint.remove();
    for (auto& p : made_) p->destroy();
    made_.clear();
    particles_.reset();
}

}  // namespace game
