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
    if (member_.egg) ctrller.movedTarget = member_.egg;
    return true;
}

void EggCrack::onStopAfter(DragCtrller&) {
    if (state_ != State::Enabled || isDestroyed()) return;
    state_ = State::Flying;
    if (member_.dragEndsAtRelease) dropDrag();
    if (member_.pressEffect) BtnEffect::remove(member_.holder);
    const auto& e = egg();
    engine::tween::killTweensOf(e);
    engine::Point to = member_.flightTo.value_or(member_.crackClip ? positionIn(*member_.crackClip, *e)
                                                                   : engine::Point{e->x(), e->y()});
    engine::tween::Props props{{"x", to.x}, {"y", to.y}};
    if (member_.flightScale) {
        props.push_back({"scaleX", *member_.flightScale});
        props.push_back({"scaleY", *member_.flightScale});
    }
    tweenTo(e, member_.flightSec, std::move(props),
            engine::tween::TweenOptions().ease(member_.flightEase).onComplete(guard<EggCrack>(&EggCrack::onLanded)));
}

void EggCrack::onLanded() {
    state_ = State::Cracking;
    dropDrag();
    if (member_.removeEggAtLanding) egg()->removeFromParent();
    else egg()->setVisible(false);
    if (auto& crack = member_.crackClip) {
        std::weak_ptr<EggCrack> weak = self<EggCrack>();
        crack->addFrameScript(crack->totalFrames(), weak, [weak] {
            if (auto s = weak.lock(); s && !s->isDestroyed()) s->onCrackEnd();
        });
        crack->setVisible(true);
        crack->gotoAndPlay(1);
    }
    SoundCtrller::getInstance()->showFx(member_.sound, 1, {}, member_.soundImmediate);
    if (!member_.crackClip) onCrackEnd();
}

void EggCrack::onCrackEnd() {
    if (state_ != State::Cracking) return;
    state_ = State::Done;
    if (auto& crack = member_.crackClip) {
        crack->stop();
        crack->addFrameScript(crack->totalFrames(), std::function<void()>{});
        if (member_.removeCrackAtEnd) crack->removeFromParent();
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
    if (member_.crackClip && state_ == State::Cracking)
        member_.crackClip->addFrameScript(member_.crackClip->totalFrames(), std::function<void()>{});
}

}  // namespace game
