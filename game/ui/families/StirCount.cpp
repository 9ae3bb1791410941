/*
 * Counts pointer moves over a content object and turns them into layer opacity, phase by phase.
 * begin() leads through the entry tween to onArrivedIn(), which adds the press listener; a press
 * adds the stage listeners, moves feed count(), and a release takes only the stage listeners away.
 * Progress lives in the result layer's own alpha, so changing that alpha elsewhere during a phase
 * changes the progress.
 */
#include "game/ui/families/StirCount.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Stage.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/families/WhiskRing.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<StirCount> StirCount::create(std::shared_ptr<engine::MovieClip> view, StirCountMember member,
                                             engine::tween::Callback onArrived, engine::tween::Callback onComplete) {
    return std::make_shared<StirCount>(Key{}, std::move(view), std::move(member), std::move(onArrived),
                                       std::move(onComplete));
}

StirCount::StirCount(Key, std::shared_ptr<engine::MovieClip> view, StirCountMember member,
                     engine::tween::Callback onArrived, engine::tween::Callback onComplete)
    : StepFamily(std::move(view)),
      member_(std::move(member)),
      onArrived_(std::move(onArrived)),
      onComplete_(std::move(onComplete)) {}

void StirCount::begin() {
    if (isDestroyed() || !member_.tool) return;
    member_.tool->setX(member_.entry.home.x + member_.entry.dx);
    member_.tool->setVisible(true);
    engine::tween::Props props{{"x", member_.entry.home.x}};
    if (member_.entry.fromAlpha) {
        member_.tool->setAlpha(*member_.entry.fromAlpha);
        props.push_back({"alpha", 1});
    }
    tweenTo(member_.tool, member_.entry.sec, std::move(props),
            engine::tween::TweenOptions().ease(member_.entry.ease).onComplete(guard<StirCount>(&StirCount::onArrivedIn)));
}

void StirCount::onArrivedIn() {
    run(onArrived_);
    // onArrived_ may destroy the component, so this is checked after it. With no phases, no
    // listener is added and onComplete_ does not run.
    if (isDestroyed() || member_.phases.empty()) return;
    startPhase();
    if (member_.hint)
        HintController::getInstance()->showCircle(member_.hint->center, member_.hint->radius, member_.hint->delayMs,
                                                  member_.hint->owner);
    if (!view_) return;
    listening_ = true;
    MouseTouch::addEventListener(*view_, "mouseDown", &StirCount::onPress, self<StirCount>());
}

void StirCount::startPhase() {
    const auto& ph = member_.phases[static_cast<std::size_t>(phase_)];
    if (ph.resultLayer) {
        // count() adds to the alpha it finds, so a leftover value would shorten the phase.
        ph.resultLayer->setAlpha(0);
        ph.resultLayer->setVisible(true);
    }
    for (const auto& l : ph.followerLayers) {
        if (!l) continue;
        l->setAlpha(0);
        l->setVisible(true);
    }
}

void StirCount::onPress(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (complete_ || isDestroyed()) return;
    if (member_.hint) HintController::getInstance()->removeCircle(member_.hint->owner);
    touchId_ = e.isTouch() ? e.pointId() : -1;
    const engine::Point p = toView({e.stageX, e.stageY});
    member_.tool->setPosition(p);
    last_ = p;
    listenStage(&StirCount::onMove, &StirCount::onRelease);
    // Armed without a hit test, so a first move that lands on the content counts even if the press
    // was beside it.
    isHit_ = true;
}

void StirCount::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (complete_ || isDestroyed()) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    const engine::Point p = toView({e.stageX, e.stageY});
    member_.tool->setPosition(p);
    const auto& hit = member_.hitMc ? member_.hitMc : member_.tool;
    if (member_.content && member_.content->hitTestObject(*hit)) {
        if (isHit_) {
            count(p);
            if (complete_ || isDestroyed()) return;
        } else {
            // Coming back onto the content only arms: moves off, on, on count once. The way
            // travelled outside thus neither raises the layer nor turns the content.
            isHit_ = true;
        }
    } else {
        isHit_ = false;
    }
    last_ = p;
}

void StirCount::count(engine::Point p) {
    ++counted_;
    if (member_.turns) {
        const engine::Point o = positionIn(*member_.content, *member_.tool);
        const double a0 = std::atan2(last_.y - o.y, last_.x - o.x);
        const double a1 = std::atan2(p.y - o.y, p.x - o.x);
        // atan2 jumps at the negative x axis: from 3.1 to -3.1 the plain difference is -6.2,
        // although the finger moved about 0.083 radians. Used as it is, that would spin the
        // content almost a full turn back.
        const double d = WhiskRing::wrapAngle(a1 - a0);
        member_.content->setRotation(member_.content->rotation() + d / std::numbers::pi * 180);
    }
    const auto& ph = member_.phases[static_cast<std::size_t>(phase_)];
    if (!ph.resultLayer) return;
    const double a = ph.resultLayer->alpha() + ph.step;
    ph.resultLayer->setAlpha(a);
    for (const auto& l : ph.fadingLayers)
        if (l) l->setAlpha(1 - a);
    for (const auto& l : ph.followerLayers)
        if (l) l->setAlpha(a);
    // Compared on the stored alpha with a rounding tolerance, so steps that
    // add up to the threshold reach it.
    const double reached = ph.resultLayer->alpha() + 1e-9;
    // With step 0.02 and threshold 0.9, the 45th counted move ends the phase. A strict phase takes
    // the tolerance off again and needs an alpha above the threshold.
    if (ph.strict ? reached - 1e-9 > ph.threshold : reached >= ph.threshold) {
        if (ph.endAlpha) ph.resultLayer->setAlpha(*ph.endAlpha);
        for (const auto& l : ph.hideAtEnd)
            if (l) l->setVisible(false);
        // With two phases phase_ goes 0, 1, 2; the 2 is past the end, and complete_ keeps later
        // moves from indexing with it. The stage listeners stay between phases, so one press can
        // stir through both.
        if (++phase_ < static_cast<int>(member_.phases.size())) {
            startPhase();
            run(onPhaseEnd_);
        } else {
            finish();
        }
    }
}

void StirCount::onRelease(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    // The press listener and the layers' alpha stay, so the next press goes on from the progress
    // reached.
    unlistenStage();
}

void StirCount::finish() {
    complete_ = true;
    unlistenAll();
    member_.tool->setVisible(false);
    run(onComplete_);
}

void StirCount::unlistenAll() {
    // Runs from finish() and again from onDestroy(); listening_ makes the second removal do
    // nothing.
    if (listening_ && view_) MouseTouch::removeEventListener(*view_, "mouseDown", &StirCount::onPress, this);
    listening_ = false;
    unlistenStage();
}

void StirCount::onDestroy() {
    unlistenAll();
    // Covers a component destroyed before the first press, which is what otherwise removes the
    // hint.
    if (member_.hint) HintController::getInstance()->removeCircle(member_.hint->owner);
}

}  // namespace game
