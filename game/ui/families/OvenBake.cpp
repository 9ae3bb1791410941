/*
 * Takes a tray into an oven, counts the baking time down tick by tick and brings the tray out
 * again. Control runs through a chain of stages: begin(), onTrayUp(), the drag, onInOven(), the
 * switch press, tick() and onTrayOut(). phase_ is STEP_FIRE only from the switch press to the end
 * of the countdown, so ticks at other times change nothing. The flags dragged_, switchListening_
 * and ended_ keep a late or repeated event from running a stage twice.
 */
#include "game/ui/families/OvenBake.hpp"

#include <string>

#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/support/StepInput.hpp"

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
    // Rounds up: 1 to 1000 ms give 1 and 1001 ms give 2, so 0 appears only once the time has run
    // out.
    return (ms + 999) / 1000;
}

void OvenBake::begin() {
    if (isDestroyed() || !member_.tray) return;
    phase_ = STEP_IDLE;
    if (member_.oven.doorClose) member_.oven.doorClose->setVisible(false);
    if (member_.oven.lightAni) member_.oven.lightAni->setVisible(false);
    if (member_.oven.switcher) member_.oven.switcher->gotoAndStop(member_.oven.offFrame);
    auto& tray = *member_.tray;
    // The start is relative to where the tray stands, while the tween below ends at the absolute
    // entry.y.
    tray.setY(tray.y() + member_.entry.dy);
    engine::tween::Props props{{"y", member_.entry.y}};
    if (member_.entry.fromAlpha) {
        tray.setAlpha(*member_.entry.fromAlpha);
        props.push_back({"alpha", 1});
    }
    tweenTo(member_.tray, member_.entry.sec, std::move(props),
            engine::tween::TweenOptions()
                .delay(member_.entry.delaySec)
                .ease(member_.entry.ease)
                .onComplete(guard<OvenBake>(&OvenBake::onTrayUp)));
}

void OvenBake::onTrayUp() {
    run(hooks_.onArrived);
    // The hook may have destroyed this object, in which case no drag may be set up.
    if (isDestroyed()) return;
    makeDrag(view_);
}

bool OvenBake::onTouchBefore(DragCtrller& ctrller) {
    if (dragged_) return false;
    // The drag is made on the view, so the object to move has to be redirected to the tray.
    ctrller.movedTarget = member_.tray;
    return true;
}

void OvenBake::onStopAfter(DragCtrller&) {
    if (dragged_ || isDestroyed()) return;
    // Any release is accepted, wherever the tray is. The flag is set first so that later presses
    // and releases are refused while the tray flies to its spot.
    dragged_ = true;
    dropDrag();
    engine::tween::killTweensOf(member_.tray);
    tweenTo(member_.tray, member_.oven.sec, {{"x", member_.oven.spot.x}, {"y", member_.oven.spot.y}},
            engine::tween::TweenOptions().onComplete(guard<OvenBake>(&OvenBake::onInOven)));
}

void OvenBake::onInOven() {
    if (member_.oven.doorOpen) member_.oven.doorOpen->setVisible(false);
    if (member_.oven.doorClose) member_.oven.doorClose->setVisible(true);
    if (!member_.oven.doorSound.empty()) SoundCtrller::getInstance()->showFx(member_.oven.doorSound, 1, {}, true);
    HintController::getInstance()->showClick(member_.hint.at, member_.hint.delayMs, member_.hint.owner);
    if (member_.oven.switcher) {
        switchListening_ = true;
        MouseTouch::addEventListener(*member_.oven.switcher, "mouseDown", &OvenBake::onSwitch, self<OvenBake>());
    }
}

void OvenBake::onSwitch(engine::PointerEvent&) {
    if (StepInput::ended(view_.get())) return;
    if (!switchListening_ || isDestroyed()) return;
    HintController::getInstance()->removeClick(member_.hint.owner);
    member_.oven.switcher->gotoAndStop(member_.oven.onFrame);
    // Detached before the countdown starts; a second press would otherwise set times_ back to the
    // full time.
    unlistenSwitch();
    if (member_.oven.lightAni) member_.oven.lightAni->setVisible(true);
    times_ = member_.bake.ms;
    phase_ = STEP_FIRE;
    run(hooks_.onFire);
}

void OvenBake::tick(const TickInfo& info) {
    if (phase_ != STEP_FIRE || isDestroyed()) return;
    // The sound plays when the whole-second count differs before and after the subtraction, so one
    // long tick that crosses several seconds plays it once.
    const int before = wholeSeconds(times_);
    times_ -= static_cast<int>(info.dt);
    if (wholeSeconds(times_) != before) SoundCtrller::getInstance()->showFx(COUNTDOWN_SOUND, 1, {}, true);
    if (member_.oven.timeTxt) member_.oven.timeTxt->setText(std::to_string(secondsShown(times_)));
    // The baked share: with 5000 ms in all and 1250 left it is 0.75. A last tick that overshoots
    // to -20 gives 1.004, which only rules with clampToOne hold at 1. bake.ms is the divisor and
    // must be above 0.
    const double a = 1 - static_cast<double>(times_) / member_.bake.ms;
    for (const auto& rule : member_.bake.layers) rule.apply(a);
    if (times_ > 0) return;

    if (member_.oven.lightAni) member_.oven.lightAni->setVisible(false);
    // Back to idle before the tray leaves, so the next tick cannot start the closing steps again.
    phase_ = STEP_IDLE;
    if (member_.oven.doorClose) member_.oven.doorClose->setVisible(false);
    if (member_.oven.doorOpen) member_.oven.doorOpen->setVisible(true);
    if (member_.oven.switcher) member_.oven.switcher->gotoAndStop(member_.oven.offFrame);
    tweenTo(member_.tray, member_.out.sec, {{"y", member_.out.y}},
            engine::tween::TweenOptions().onComplete(guard<OvenBake>(&OvenBake::onTrayOut)));
    if (member_.out.endAtOnce) {
        // Set before the hook runs, so that onTrayOut() does not run it a second time; without
        // endAtOnce the hook waits for the tray to be out.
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
    // Makes repeated calls harmless: onSwitch() detaches first, and onDestroy() calls this again.
    if (!switchListening_) return;
    switchListening_ = false;
    if (const auto& knob = member_.oven.switcher)
        MouseTouch::removeEventListener(*knob, "mouseDown", &OvenBake::onSwitch, this);
}

void OvenBake::onDestroy() {
    unlistenSwitch();
    // Needed when the object goes away before the switch is pressed, since otherwise only
    // onSwitch() removes the hint.
    HintController::getInstance()->removeClick(member_.hint.owner);
}

}  // namespace game
