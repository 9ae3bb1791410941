#include "game/ui/families/OvenBake.hpp"

#include <string>

#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/base/StepInput.hpp"

namespace game {

std::shared_ptr<OvenBake> OvenBake::create(std::shared_ptr<engine::MovieClip> view, OvenBakeMember member,
                                           Hooks hooks) {
    return std::make_shared<OvenBake>(Key{}, std::move(view), std::move(member), std::move(hooks));
}

OvenBake::OvenBake(Key, std::shared_ptr<engine::MovieClip> view, OvenBakeMember member, Hooks hooks)
    : StepFamily(std::move(view)), member_(std::move(member)), hooks_(std::move(hooks)) {}

int OvenBake::secondsShown(int ms) {
    // Integer ceiling, so a time a little below 0 gives 0, never "-0"; a long
    // last frame that takes the time a second or more below 0 shows 0 too,
    // not a negative count.
    if (ms <= 0) return 0;
    return (ms + 999) / 1000;
}

void OvenBake::begin() {
    if (isDestroyed() || !member_.tray) return;
    phase_ = STEP_IDLE;
    if (member_.doorClose) member_.doorClose->setVisible(false);
    if (member_.lightAni) member_.lightAni->setVisible(false);
    if (member_.switcher) member_.switcher->gotoAndStop(member_.offFrame);
    auto& tray = *member_.tray;
    tray.setY(tray.y() + member_.entryDy);
    engine::tween::Props props{{"y", member_.entryY}};
    if (member_.entryFromAlpha) {
        tray.setAlpha(*member_.entryFromAlpha);
        props.push_back({"alpha", 1});
    }
    tweenTo(member_.tray, member_.entrySec, std::move(props),
            engine::tween::TweenOptions()
                .delay(member_.entryDelaySec)
                .ease(member_.entryEase)
                .onComplete(guard<OvenBake>(&OvenBake::onTrayUp)));
}

void OvenBake::onTrayUp() {
    run(hooks_.onArrived);
    if (isDestroyed()) return;
    makeDrag(view_);
}

bool OvenBake::onTouchBefore(DragCtrller& ctrller) {
    if (dragged_) return false;
    ctrller.movedTarget = member_.tray;
    return true;
}

void OvenBake::onStopAfter(DragCtrller&) {
    if (dragged_ || isDestroyed()) return;
    dragged_ = true;
    dropDrag();
    engine::tween::killTweensOf(member_.tray);
    tweenTo(member_.tray, member_.ovenSec, {{"x", member_.ovenSpot.x}, {"y", member_.ovenSpot.y}},
            engine::tween::TweenOptions().onComplete(guard<OvenBake>(&OvenBake::onInOven)));
}

void OvenBake::onInOven() {
    if (member_.doorOpen) member_.doorOpen->setVisible(false);
    if (member_.doorClose) member_.doorClose->setVisible(true);
    if (!member_.doorSound.empty()) SoundCtrller::getInstance()->showFx(member_.doorSound, 1, {}, true);
    HintController::getInstance()->showClick(member_.hintAt, member_.hintDelayMs, member_.hintOwner);
    if (member_.switcher) {
        switchListening_ = true;
        MouseTouch::addEventListener(*member_.switcher, "mouseDown", &OvenBake::onSwitch, self<OvenBake>());
    }
}

void OvenBake::onSwitch(engine::PointerEvent&) {
    if (StepInput::ended(view_.get())) return;
    if (!switchListening_ || isDestroyed()) return;
    HintController::getInstance()->removeClick(member_.hintOwner);
    member_.switcher->gotoAndStop(member_.onFrame);
    unlistenSwitch();
    if (member_.lightAni) member_.lightAni->setVisible(true);
    times_ = member_.bakeMs;
    phase_ = STEP_FIRE;
    run(hooks_.onFire);
}

void OvenBake::tick(const TickInfo& info) {
    if (phase_ != STEP_FIRE || isDestroyed()) return;
    const int before = wholeSeconds(times_);
    times_ -= static_cast<int>(info.dt);
    if (wholeSeconds(times_) != before) SoundCtrller::getInstance()->showFx(COUNTDOWN_SOUND, 1, {}, true);
    if (member_.timeTxt) member_.timeTxt->setText(std::to_string(secondsShown(times_)));
    const double a = 1 - static_cast<double>(times_) / member_.bakeMs;
    for (const auto& rule : member_.layers) rule.apply(a);
    if (times_ > 0) return;

    if (member_.lightAni) member_.lightAni->setVisible(false);
    phase_ = STEP_IDLE;
    if (member_.doorClose) member_.doorClose->setVisible(false);
    if (member_.doorOpen) member_.doorOpen->setVisible(true);
    if (member_.switcher) member_.switcher->gotoAndStop(member_.offFrame);
    tweenTo(member_.tray, member_.outSec, {{"y", member_.outY}},
            engine::tween::TweenOptions().onComplete(guard<OvenBake>(&OvenBake::onTrayOut)));
    if (member_.endAtOnce) {
        ended_ = true;
        run(hooks_.onEnd);
    }
}

void OvenBake::onTrayOut() {
    out_ = true;
    if (ended_) return;
    ended_ = true;
    run(hooks_.onEnd);
}

void OvenBake::unlistenSwitch() {
    if (!switchListening_) return;
    switchListening_ = false;
    if (member_.switcher) MouseTouch::removeEventListener(*member_.switcher, "mouseDown", &OvenBake::onSwitch, this);
}

void OvenBake::onDestroy() {
    unlistenSwitch();
    HintController::getInstance()->removeClick(member_.hintOwner);
}

}  // namespace game
