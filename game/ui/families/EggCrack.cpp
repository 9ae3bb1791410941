/*
 * Takes an egg through a one-way chain of states, from Waiting through the drag, the flight and
 * the crack to Done. The owner calls enable() once the egg is in place; after that the drag
 * callbacks, the flight tween and the clip's frame script each start the next stage. Touches and
 * the frame script are checked against state_ first, so a late one cannot run a stage twice.
 */
#include "game/ui/families/EggCrack.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/effect/BtnEffect.hpp"

namespace game {

std::shared_ptr<EggCrack> EggCrack::create(std::shared_ptr<engine::MovieClip> view, EggCrackMember member,
                                           engine::tween::Callback onDone) {
    return std::make_shared<EggCrack>(Key{}, std::move(view), std::move(member), std::move(onDone));
}

EggCrack::EggCrack(Key, std::shared_ptr<engine::MovieClip> view, EggCrackMember member, engine::tween::Callback onDone)
    : StepFamily(std::move(view)), member_(std::move(member)), onDone_(std::move(onDone)) {}

void EggCrack::enable() {
    // A second call finds the state past Waiting and returns, so no second drag or press effect is
    // made.
    if (isDestroyed() || state_ != State::Waiting || !member_.holder) return;
    state_ = State::Enabled;
    if (member_.pressEffect) BtnEffect::create(member_.holder);
    makeDrag(member_.holder);
    if (member_.hint.atEnable) member_.hint.request(member_.holder.get());
}

bool EggCrack::onTouchBefore(DragCtrller& ctrller) {
    member_.hint.remove();
    // An egg on its way to the bowl is not taken back into the hand: a second
    // release would crack it twice.
    if (state_ != State::Enabled) return false;
    // The press lands on the holder, but the egg inside it is what has to follow the finger.
    if (member_.egg) ctrller.movedTarget = member_.egg;
    return true;
}

void EggCrack::onStopAfter(DragCtrller&) {
    if (state_ != State::Enabled || isDestroyed()) return;
    state_ = State::Flying;
    if (member_.flight.dragEndsAtRelease) dropDrag();
    if (member_.pressEffect) BtnEffect::remove(member_.holder);
    const auto& e = egg();
    // A tween still running on the egg would fight the flight over x and y.
    engine::tween::killTweensOf(e);
    // The target is chosen in order: the given point, the crack clip's position as the egg sees
    // it, or the egg's own place. In the last case the egg stays put, but the tween still runs and
    // leads to onLanded().
    engine::Point to = member_.flight.to.value_or(member_.crack.clip ? positionIn(*member_.crack.clip, *e)
                                                                   : engine::Point{e->x(), e->y()});
    engine::tween::Props props{{"x", to.x}, {"y", to.y}};
    if (member_.flight.scale) {
        props.push_back({"scaleX", *member_.flight.scale});
        props.push_back({"scaleY", *member_.flight.scale});
    }
    tweenTo(e, member_.flight.sec, std::move(props),
            engine::tween::TweenOptions().ease(member_.flight.ease).onComplete(guard<EggCrack>(&EggCrack::onLanded)));
}

void EggCrack::onLanded() {
    state_ = State::Cracking;
    // A controller kept through the flight, when onTouchBefore() refused its presses, ends here.
    dropDrag();
    if (member_.flight.removeEggAtLanding) egg()->removeFromParent();
    else egg()->setVisible(false);
    if (auto& crack = member_.crack.clip) {
        // A strong pointer in the script would make a cycle: member_ owns the clip, and the clip's
        // script would own this object.
        std::weak_ptr<EggCrack> weak = self<EggCrack>();
        crack->addFrameScript(crack->totalFrames(), weak, [weak] {
            if (auto s = weak.lock(); s && !s->isDestroyed()) s->onCrackEnd();
        });
        crack->setVisible(true);
        crack->gotoAndPlay(1);
    }
    SoundCtrller::getInstance()->showFx(member_.crack.sound, 1, {}, member_.crack.soundImmediate);
    // Without a clip there is no last frame to wait for, so the end follows at once.
    if (!member_.crack.clip) onCrackEnd();
}

void EggCrack::onCrackEnd() {
    // Lets the end through once: the state is Done from the first pass on, so onDone_ cannot run
    // again.
    if (state_ != State::Cracking) return;
    state_ = State::Done;
    if (auto& crack = member_.crack.clip) {
        crack->stop();
        crack->addFrameScript(crack->totalFrames(), std::function<void()>{});
        if (member_.crack.removeAtEnd) crack->removeFromParent();
        else crack->setVisible(false);
    }
    if (member_.layer) {
        if (member_.layerByAlpha) member_.layer->setAlpha(1);
        else member_.layer->setVisible(true);
    }
    run(onDone_);
}

void EggCrack::onDestroy() {
    member_.hint.remove();
    // The crack script is on the clip only while Cracking: it is added at the landing, and
    // onCrackEnd() has already put the empty function there.
    if (member_.crack.clip && state_ == State::Cracking)
        member_.crack.clip->addFrameScript(member_.crack.clip->totalFrames(), std::function<void()>{});
}

}  // namespace game
