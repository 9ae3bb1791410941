/*
 * Turns presses, drags and taps into one seasoning choice. Control moves through gates: begin()
 * slides the clips in, onTrayIn() opens the shakers, a press puts listeners on the stage for the
 * drag, and a Done tap closes everything and reports the frame. objStatus_ links input to time:
 * onMove() switches it at the zone's edge, and tick() raises the layer's alpha only while it is
 * SHAKING. out_ names the shaker missing from the tray and goes back to 0 when the bottle lands,
 * while choice_ keeps the last pick.
 */
#include "game/ui/families/ShakerChoice.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/StepInput.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;

void killTweens(const std::shared_ptr<engine::DisplayObject>& o) {
    if (o) engine::tween::TweenManager::global().killTweensOf(o);
}

// Puts `o` at its entry point; returns the props that take it home.
engine::tween::Props enter(engine::DisplayObject& o, const SubTaskBase::Place& home,
                           const ShakerChoiceMember::Entry& entry) {
    // The jump happens at once, so the clip already waits at its entry point during the tween's
    // delay. With home.x 100 and dx -1000 it is put at -900 and tweened to 100; an axis with
    // offset 0 gets no prop.
    o.setPosition(home.x + entry.dx, home.y + entry.dy);
    engine::tween::Props to;
    if (entry.dx != 0) to.push_back({"x", home.x});
    if (entry.dy != 0) to.push_back({"y", home.y});
    if (entry.fromAlpha) {
        o.setAlpha(*entry.fromAlpha);
        to.push_back({"alpha", 1});
    }
    return to;
}
}  // namespace

std::shared_ptr<ShakerChoice> ShakerChoice::create(std::shared_ptr<engine::MovieClip> view, ShakerChoiceMember member,
                                                   Hooks hooks) {
    return std::make_shared<ShakerChoice>(Key{}, std::move(view), std::move(member), std::move(hooks));
}

ShakerChoice::ShakerChoice(Key, std::shared_ptr<engine::MovieClip> view, ShakerChoiceMember member, Hooks hooks)
    : StepFamily(std::move(view)), member_(std::move(member)), hooks_(std::move(hooks)) {
    if (member_.btnDone) member_.btnDone->setVisible(false);
    if (member_.bottle) {
        member_.bottle->stop();
        member_.bottle->setVisible(false);
    }
    if (member_.layer) member_.layer->gotoAndStop(member_.noneFrame);
}

void ShakerChoice::begin() {
    if (isDestroyed()) return;
    // A non-zero doneListener_ keeps a repeated begin() from adding a second click listener. The
    // lambda holds a weak pointer, so the button's listener does not keep this object alive.
    if (member_.btnDone && !doneListener_) {
        std::weak_ptr<ShakerChoice> weak = self<ShakerChoice>();
        doneListener_ = MouseTouch::addEventListener(*member_.btnDone, "click", weak, [weak](engine::Event& e) {
            auto s = weak.lock();
            if (auto* p = dynamic_cast<engine::PointerEvent*>(&e); s && p) s->onDoneTap(*p);
        });
    }
    if (member_.dish) {
        const auto& en = member_.dishEntry;
        auto to = enter(*member_.dish, member_.dishHome, en);
        tweenTo(member_.dish, en.sec, std::move(to), TweenOptions().delay(en.delaySec).ease(en.ease));
    }
    if (member_.tray) {
        const auto& en = member_.trayEntry;
        auto to = enter(*member_.tray, member_.trayHome, en);
        tweenTo(member_.tray, en.sec, std::move(to),
                TweenOptions().delay(en.delaySec).ease(en.ease).onComplete(guard<ShakerChoice>(&ShakerChoice::onTrayIn)));
    } else {
        // Without a tray there is no tween to wait for, so onReady runs before begin() returns.
        onTrayIn();
    }
}

std::shared_ptr<engine::DisplayObject> ShakerChoice::shaker(int n) const {
    // Choices count from 1, so 0 gives null; bottleHome() relies on this when no shaker is out.
    if (n < 1 || n > static_cast<int>(member_.shakers.size())) return nullptr;
    return member_.shakers[static_cast<std::size_t>(n - 1)];
}

void ShakerChoice::onTrayIn() {
    if (ready_ || done_) return;
    ready_ = true;
    std::weak_ptr<ShakerChoice> weak = self<ShakerChoice>();
    for (int n = 1; n <= static_cast<int>(member_.shakers.size()); ++n) {
        auto s = shaker(n);
        // An empty slot is skipped but keeps its number: in {a, null, c}, c is still choice 3.
        if (!s) continue;
        const auto id = MouseTouch::addEventListener(*s, "mouseDown", weak, [weak, n](engine::Event& e) {
            auto self = weak.lock();
            if (auto* p = dynamic_cast<engine::PointerEvent*>(&e); self && p && !self->isDestroyed())
                self->onShakerPress(n, *p);
        });
        shakerListeners_.push_back({s, "mouseDown", id});
    }
    run(hooks_.onReady);
}

void ShakerChoice::onShakerPress(int n, engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (done_) return;
    // One bottle at a time: a shaker still out goes back on the tray now.
    putShakerBack();
    stopParticles();
    // Hidden only after putShakerBack() has read the old out_ and shown that shaker; if n is the
    // same shaker, it must end up hidden.
    if (auto s = shaker(n)) s->setVisible(false);
    out_ = n;
    choice_ = n;
    objStatus_ = HELD;
    shakeMs_ = 0;
    if (hooks_.onPick) hooks_.onPick(n);
    // The hook may destroy this object, and then no stage listeners or particles may be set up any
    // more.
    if (isDestroyed()) return;
    if (member_.layer) {
        member_.layer->gotoAndStop(n);
        member_.layer->setAlpha(0);
    }
    // Touch events must match this id in onMove() and onRelease(); mouse events skip that test, so
    // -1 serves for them.
    touchId_ = e.isTouch() ? e.pointId() : -1;
    if (member_.bottle) {
        const engine::Point p = toView({e.stageX, e.stageY});
        member_.bottle->gotoAndStop(n);
        member_.bottle->setPosition(p.x, p.y);
        member_.bottle->setVisible(true);
        killTweens(member_.bottle);
        member_.bottle->setRotation(0);
    }
    listenStage();
    if (!doneShown_ && member_.btnDone) {
        doneShown_ = true;
        member_.btnDone->setVisible(true);
        member_.btnDone->setScaleX(0);
        member_.btnDone->setScaleY(0);
        tweenTo(member_.btnDone, member_.done.popSec, {{"scaleX", 1}, {"scaleY", 1}},
                TweenOptions().ease(member_.done.popEase));
        for (int delay : member_.done.pulseDelays) pulses_.push_back(DouDongHint::create(member_.btnDone, delay));
    }
    const auto idx = static_cast<std::size_t>(n - 1);
    // itemClasses may be shorter than the row of shakers; such a pick has no particles, and
    // particles_ stays null.
    if (idx < member_.itemClasses.size() && view_) {
        particles_ = ParticleSystem::create(member_.itemClasses[idx], member_.particles);
        particles_->setPosition(0, 0);
        view_->addChild(particles_);
        // made_ keeps every system until onDestroy(), because stopParticles() only stops the
        // current one and drops the reference.
        made_.push_back(particles_);
    }
}

void ShakerChoice::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (done_ || (e.isTouch() && e.pointId() != touchId_) || !member_.bottle) return;
    const engine::Point p = toView({e.stageX, e.stageY});
    member_.bottle->setPosition(p.x, p.y);
    const bool inside = member_.shaking.inZone && member_.shaking.inZone(p);
    if (inside) {
        if (particles_) particles_->setEmitter({p.x + member_.shaking.emitterOffset.x, p.y + member_.shaking.emitterOffset.y});
        // Tilt and particles change only on crossing the edge; further moves inside the zone just
        // shift the bottle and the emitter.
        if (objStatus_ == HELD) {
            objStatus_ = SHAKING;
            killTweens(member_.bottle);
            tweenTo(member_.bottle, member_.shaking.tiltSec, {{"rotation", member_.shaking.tiltRotation}},
                    TweenOptions().ease(member_.shaking.tiltEase));
            if (particles_) {
                if (!particles_->isStarting()) particles_->start();
                else particles_->pause(false);
            }
        }
    } else if (objStatus_ == SHAKING) {
        // shakeMs_ is kept on leaving, so 800 ms of shaking, a pause outside and 1200 ms more
        // reach the default growMs of 2000.
        objStatus_ = HELD;
        killTweens(member_.bottle);
        if (particles_) particles_->pause(true);
        tweenTo(member_.bottle, member_.shaking.tiltSec, {{"rotation", 0}}, TweenOptions().ease(member_.shaking.tiltEase));
    }
}

void ShakerChoice::onRelease(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    objStatus_ = HELD;
    unlistenStage();
    stopParticles();
    bottleHome();
}

void ShakerChoice::bottleHome() {
    auto s = shaker(out_);
    if (!member_.bottle || !s) return;
    killTweens(member_.bottle);
    // The shaker's position is relative to the tray, the bottle's to the view. A shaker at (40,
    // 10) in a tray at (300, 600) gives (340, 610); the tray's scale and rotation do not enter.
    double x = s->x(), y = s->y();
    if (member_.tray) {
        x += member_.tray->x();
        y += member_.tray->y();
    }
    tweenTo(member_.bottle, member_.shaking.returnSec, {{"x", x}, {"y", y}, {"rotation", 0}},
            TweenOptions().onComplete(guard<ShakerChoice>(&ShakerChoice::putShakerBack)));
}

void ShakerChoice::putShakerBack() {
    // Both a new press and the end of the flight come here; out_ at 0 makes a repeated call do
    // nothing.
    if (!out_) return;
    if (auto s = shaker(out_)) s->setVisible(true);
    out_ = 0;
    if (member_.bottle) {
        // A flight left running past a new pick would end by calling this again with the new out_,
        // hiding the bottle now in the hand.
        killTweens(member_.bottle);
        member_.bottle->setVisible(false);
    }
}

void ShakerChoice::stopParticles() {
    if (particles_) particles_->stop();
    particles_.reset();
}

void ShakerChoice::tick(const TickInfo& info) {
    if (done_ || objStatus_ != SHAKING || !member_.layer) return;
    if (member_.layer->alpha() >= 1) return;
    shakeMs_ += static_cast<int>(info.dt);
    // With growMs 2000, 500 ms gives alpha 0.25. A growMs of 0 or less gives full alpha on the
    // first tick instead of dividing by it.
    const double a = member_.shaking.growMs > 0 ? double(shakeMs_) / member_.shaking.growMs : 1.0;
    member_.layer->setAlpha(std::min(1.0, a));
}

void ShakerChoice::onDoneTap(engine::PointerEvent&) {
    if (StepInput::ended(view_.get())) return;
    // The click listener exists from begin() on, so doneShown_ is what turns away clicks before
    // the first pick.
    if (done_ || isDestroyed() || !doneShown_) return;
    done_ = true;
    if (member_.btnDone) member_.btnDone->setVisible(false);
    stopPulses();
    unlistenShakers();
    unlistenStage();
    objStatus_ = HELD;
    stopParticles();
    if (member_.tray) {
        member_.tray->setMouseEnabled(false);
        tweenTo(member_.tray, member_.done.exitSec, {{"x", member_.tray->x() + member_.done.exitDx}, {"alpha", 0}});
    }
    if (member_.bottle) {
        killTweens(member_.bottle);
        member_.bottle->setVisible(false);
    }
    if (member_.layer && member_.done.layerOpaque) member_.layer->setAlpha(1);
    // Without a layer the last pick stands in for the frame. The hook runs last, when input and
    // particles are already shut down.
    const int frame = member_.layer ? member_.layer->currentFrame() : choice_;
    if (hooks_.onDone) hooks_.onDone(frame);
}

void ShakerChoice::listenStage() {
    engine::Stage* stage = view_ ? view_->stage() : nullptr;
    if (!stage) return;
    // Removing the old pair first keeps a second pick from having each move and release handled
    // twice.
    unlistenStage();
    auto shared = stage->shared_from_this();
    // The stage is remembered so that the listeners can be removed even after the view has left
    // it.
    stage_ = shared;
    auto me = self<ShakerChoice>();
    MouseTouch::addEventListener(*stage, "mouseMove", &ShakerChoice::onMove, me);
    MouseTouch::addEventListener(*stage, "mouseUp", &ShakerChoice::onRelease, me);
}

void ShakerChoice::unlistenStage() {
    auto stage = stage_.lock();
    stage_.reset();
    if (!stage) return;
    MouseTouch::removeEventListener(*stage, "mouseMove", &ShakerChoice::onMove, this);
    MouseTouch::removeEventListener(*stage, "mouseUp", &ShakerChoice::onRelease, this);
}

void ShakerChoice::unlistenShakers() {
    for (auto& l : shakerListeners_)
        if (auto t = l.target.lock()) MouseTouch::removeEventListener(*t, l.name, l.id);
    shakerListeners_.clear();
}

void ShakerChoice::stopPulses() {
    for (auto& p : pulses_)
        if (p) p->stop();
    pulses_.clear();
}

void ShakerChoice::onDestroy() {
    // These helpers empty what they go through, so running them again after Done does nothing
    // more.
    stopPulses();
    unlistenShakers();
    unlistenStage();
    if (doneListener_ && member_.btnDone) MouseTouch::removeEventListener(*member_.btnDone, "click", doneListener_);
    doneListener_ = 0;
    for (auto& p : made_) p->destroy();
    made_.clear();
    particles_.reset();
}

}  // namespace game
