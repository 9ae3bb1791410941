/*
 * Turns pointer movement around a bowl into rotation of its content and progress of a game.
 * Listeners are added in stages: begin() tweens the whisk in, its arrival adds the press listener
 * to the view, and a press adds move and release listeners to the stage. Each accepted move is
 * measured against last_, and isHit_ tells whether it may turn the content. The game's COMPLETE
 * event, not a release, ends the whisking and runs the callback.
 */
#include "game/ui/families/WhiskRing.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Stage.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<WhiskRing> WhiskRing::create(std::shared_ptr<engine::MovieClip> view, WhiskRingMember member,
                                             engine::tween::Callback onComplete) {
    return std::make_shared<WhiskRing>(Key{}, std::move(view), std::move(member), std::move(onComplete));
}

WhiskRing::WhiskRing(Key, std::shared_ptr<engine::MovieClip> view, WhiskRingMember member,
                     engine::tween::Callback onComplete)
    : StepFamily(std::move(view)), member_(std::move(member)), onComplete_(std::move(onComplete)) {}

double WhiskRing::wrapAngle(double d) {
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(d)) return 0;
    // One correction is enough because two atan2 results differ by at most 2 pi. From a0 = 3.0 to
    // a1 = -3.0, d is -6.0 and becomes about 0.283, the short way round; exactly -pi becomes pi.
    if (d > pi) d -= 2 * pi;
    else if (d <= -pi) d += 2 * pi;
    return d;
}

void WhiskRing::begin() {
    if (isDestroyed() || !member_.whisk) return;
    auto& whisk = *member_.whisk;
    // With home.x 600 and dx 800 the whisk starts at 1400 and slides left to 600. Its y is not
    // touched here.
    whisk.setX(member_.entry.home.x + member_.entry.dx);
    whisk.setVisible(true);
    engine::tween::Props props{{"x", member_.entry.home.x}};
    if (member_.entry.fromAlpha) {
        whisk.setAlpha(*member_.entry.fromAlpha);
        props.push_back({"alpha", 1});
    }
    tweenTo(member_.whisk, member_.entry.sec, std::move(props),
            engine::tween::TweenOptions().ease(member_.entry.ease).onComplete(guard<WhiskRing>(&WhiskRing::onArrived)));
    if (!member_.entry.gameAtArrival) startGame();
}

void WhiskRing::startGame() {
    // Reached from begin() or from onArrived(), depending on gameAtArrival; the flag keeps the
    // game from being started twice.
    if (gameStarted_) return;
    gameStarted_ = true;
    if (member_.entry.gameAtArrival && member_.progressLayer) {
        member_.progressLayer->setAlpha(0);
        member_.progressLayer->setVisible(true);
    }
    if (!member_.game) return;
    member_.game->start(member_.ring.totalNum, member_.ring.radius, member_.ring.radiusVars);
    member_.game->setVisible(true);
    member_.game->addEventListener(engine::Event::COMPLETE, &WhiskRing::onGameComplete, self<WhiskRing>());
}

void WhiskRing::onArrived() {
    if (member_.entry.gameAtArrival) startGame();
    // A game started in begin() already runs during the entry; had it completed by now, no press
    // listener would be added.
    if (complete_ || !view_) return;
    listening_ = true;
    MouseTouch::addEventListener(*view_, "mouseDown", &WhiskRing::onPress, self<WhiskRing>());
}

void WhiskRing::onPress(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (complete_ || isDestroyed()) return;
    const engine::Point p = toView({e.stageX, e.stageY});
    if (e.isTouch()) touchId_ = e.pointId();
    member_.whisk->setPosition(p);
    pressed_ = true;
    listenStage();
    last_ = p;
    // Set without a hit test, so the first move already turns the content if the whisk is over it
    // by then, even when the press landed beside it.
    isHit_ = true;
}

void WhiskRing::onMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (complete_ || isDestroyed()) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    const engine::Point p = toView({e.stageX, e.stageY});
    // Moved before the hit test, which then sees the whisk at its new place.
    member_.whisk->setPosition(p);
    const auto& content = member_.content;
    const auto& hit = member_.hitMc ? member_.hitMc : member_.whisk;
    if (content && content->hitTestObject(*hit)) {
        if (isHit_) {
            const engine::Point o = positionIn(*content, *member_.whisk);
            const double a0 = std::atan2(last_.y - o.y, last_.x - o.x);
            const double a1 = std::atan2(p.y - o.y, p.x - o.x);
            const double d = wrapAngle(a1 - a0);
            // Radians to degrees: with o at (0, 0), a move from (100, 0) to (0, 100) gives d = pi
            // / 2 and adds 90 to the rotation.
            content->setRotation(content->rotation() + d / std::numbers::pi * 180);
            if (member_.game) {
                member_.game->check(*hit);
                // The game's completion may have ended the whisking inside check.
                if (isDestroyed()) return;
                const double progress = member_.game->getProgress();
                if (member_.progressLayer) member_.progressLayer->setAlpha(progress);
                if (member_.fadingLayer) member_.fadingLayer->setAlpha(1 - progress);
            }
        } else {
            isHit_ = true;
        }
    } else {
        isHit_ = false;
    }
    // Updated outside the bowl too, so the first turn after a re-entry spans a single move and not
    // the whole path outside.
    last_ = p;
}

void WhiskRing::onRelease(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    pressed_ = false;
    unlistenStage();
}

void WhiskRing::onGameComplete(engine::Event&) {
    if (complete_ || isDestroyed()) return;
    complete_ = true;
    unlistenAll();
    if (member_.end.hideWhisk) {
        member_.whisk->setVisible(false);
    } else {
        tweenTo(member_.whisk, member_.end.sec, {{"x", member_.whisk->x() + member_.end.dx}, {"alpha", 0}});
    }
    // Tests whether a duration was given, not its value, so a given 0 still turns the content
    // back.
    if (const auto back = member_.end.contentBackSec; back && member_.content)
        tweenTo(member_.content, *back, {{"rotation", 0}});
    // Runs at once, without waiting for the tweens started above.
    run(onComplete_);
}

void WhiskRing::listenStage() {
    engine::Stage* stage = view_ ? view_->stage() : nullptr;
    if (!stage) return;
    auto shared = stage->shared_from_this();
    if (auto old = stage_.lock(); old && old != shared) unlistenStage();
    // Remembered so that the listeners can be removed even after the view has left this stage; the
    // weak pointer does not keep the stage alive.
    stage_ = shared;
    auto me = self<WhiskRing>();
    MouseTouch::addEventListener(*stage, "mouseMove", &WhiskRing::onMove, me);
    MouseTouch::addEventListener(*stage, "mouseUp", &WhiskRing::onRelease, me);
}

void WhiskRing::unlistenStage() {
    auto stage = stage_.lock();
    stage_.reset();
    if (!stage) return;
    MouseTouch::removeEventListener(*stage, "mouseMove", &WhiskRing::onMove, this);
    MouseTouch::removeEventListener(*stage, "mouseUp", &WhiskRing::onRelease, this);
}

void WhiskRing::unlistenAll() {
    if (member_.game) member_.game->removeEventListener(engine::Event::COMPLETE, &WhiskRing::onGameComplete, this);
    if (listening_ && view_) MouseTouch::removeEventListener(*view_, "mouseDown", &WhiskRing::onPress, this);
    listening_ = false;
    unlistenStage();
}

// After a completed game this finds listening_ false and stage_ empty, so the repeated cleanup
// leaves the view and stage alone.
void WhiskRing::onDestroy() { unlistenAll(); }

}  // namespace game
