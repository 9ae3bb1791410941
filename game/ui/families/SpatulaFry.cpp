/*
 * Turns pointer movement into pushes on food and sums the motion into a cooking progress. begin()
 * picks one input path: stage moves that only record a point for tick(), or a drag whose moves
 * push at once. Both meet in push(), which sets speeds on the shared bodies_; slide(), run from
 * tick(), spends them on position and times_. tick() must keep arriving after begin(), since
 * layers, decay and the end are handled there.
 */
#include "game/ui/families/SpatulaFry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/StepInput.hpp"

namespace game {

std::shared_ptr<SpatulaFry> SpatulaFry::create(std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member,
                                               engine::tween::Callback onDone) {
    return std::make_shared<SpatulaFry>(Key{}, std::move(view), std::move(member), std::move(onDone));
}

SpatulaFry::SpatulaFry(Key, std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member,
                       engine::tween::Callback onDone)
    : StepFamily(std::move(view)), member_(std::move(member)), onDone_(std::move(onDone)) {
    // Null pieces are dropped, so an index into bodies_ can differ from the one in member_.pieces:
    // {a, null, b} puts b at 1.
    if (member_.pieces.empty()) {
        if (member_.food) bodies_.push_back({member_.food});
    } else {
        for (const auto& p : member_.pieces)
            if (p) bodies_.push_back({p});
    }
}

void SpatulaFry::begin(engine::Point start) {
    if (isDestroyed() || frying_ || done_ || !member_.tool || bodies_.empty() || !view_) return;
    frying_ = true;
    mousePt_ = lastPt_ = start;
    member_.tool->setPosition(start);
    if (member_.hotAir) {
        particles_ = ParticleSystem::create(member_.hotAir->item, member_.hotAir->config);
        particles_->setPosition(member_.hotAir->at.x, member_.hotAir->at.y);
        view_->addChild(particles_);
        particles_->start();
    }
    for (auto& b : bodies_) b.speed = {};
    times_ = 0;
    if (member_.hold.input == SpatulaFryMember::Input::Drag) {
        makeDrag(view_);
        return;
    }
    if (auto* stage = view_->stage()) {
        stage_ = stage->weak_from_this();
        MouseTouch::addEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &SpatulaFry::onStageMove,
                                     self<SpatulaFry>());
    }
}

// Only the newest point is kept, and tick() measures from lastPt_. From x 20, moves to 10, 30 and
// 25 between two ticks give one push with dx 5.
void SpatulaFry::onStageMove(engine::PointerEvent& e) {
    if (StepInput::ended(view_.get())) return;
    if (!frying_ || isDestroyed()) return;
    mousePt_ = toView({e.stageX, e.stageY});
}

bool SpatulaFry::onTouchBefore(DragCtrller& ctrller) {
    if (!frying_ || isDestroyed()) return false;
    const auto* parent = member_.tool->parent();
    member_.tool->setPosition(parent ? parent->globalToLocal(ctrller.touchedPt) : ctrller.touchedPt);
    ctrller.movedTarget = member_.tool;
    // Without resetting lastPt_, the first move after a new press would include the jump from
    // where the last drag ended.
    mousePt_ = lastPt_ = toView(ctrller.touchedPt);
    return true;
}

void SpatulaFry::onTouchAfter(DragCtrller&) {
    if (!frying_ || isDestroyed() || !member_.hold.grabScale) return;
    engine::tween::killTweensOf(member_.tool);
    tweenTo(member_.tool, GRAB_SEC, {{"scaleX", *member_.hold.grabScale}, {"scaleY", *member_.hold.grabScale}});
}

void SpatulaFry::onMoveAfter(DragCtrller& ctrller) {
    if (!frying_ || isDestroyed()) return;
    mousePt_ = toView(ctrller.touchedPt);
    push(mousePt_.x - lastPt_.x, mousePt_.y - lastPt_.y);
    lastPt_ = mousePt_;
}

void SpatulaFry::push(double dx, double dy) {
    if (!member_.hit || !view_) return;
    const auto* space = view_->stage() ? static_cast<const engine::DisplayObject*>(view_->stage()) : view_.get();
    const engine::Rect hit = member_.hit->getBounds(space);
    for (auto& b : bodies_) {
        if (!hit.intersects(b.object->getBounds(space))) continue;
        // The speed is replaced, not added to, so repeated contact cannot build it up. dx = 3 and
        // dx = 300 both give +push.x.
        b.speed.x = dx > 0 ? member_.push.x : -member_.push.x;
        b.speed.y = dy > 0 ? member_.push.y : -member_.push.y;
        b.speed.rotation = member_.push.progressSpeed;
        b.pushed = true;
    }
}

void SpatulaFry::slide(Body& b) {
    auto& food = *b.object;
    auto& speed = b.speed;
    double x = food.x() + speed.x;
    double y = food.y() + speed.y;
    if (x < member_.bounds.minX) {
        x = member_.bounds.minX;
        // Only an outward speed is turned. At x 4 with speed -10 and minX 0, the food stops at 0
        // and its speed becomes +10.
        if (speed.x < 0) speed.x = -speed.x;
    } else if (x > member_.bounds.maxX) {
        x = member_.bounds.maxX;
        if (speed.x > 0) speed.x = -speed.x;
    }
    if (y < member_.bounds.minY) {
        y = member_.bounds.minY;
        if (speed.y < 0) speed.y = -speed.y;
    } else if (y > member_.bounds.maxY) {
        y = member_.bounds.maxY;
        if (speed.y > 0) speed.y = -speed.y;
    }
    food.setPosition(x, y);
    if (member_.turns) food.setRotation(food.rotation() + speed.rotation);
    // One contact at speed 2 with decay 0.8 adds 2, then 1 each for 1.6, 1.28 and 1.024, then 0
    // once the speed is below 1: 5 in all. With several pieces, each adds its own share.
    times_ += static_cast<int>(std::floor(speed.rotation));
    // Food the tool never touched stays raw.
    if (const auto& cf = member_.cookedFrame; cf && b.pushed && times_ > cf->after) {
        auto* clip = dynamic_cast<engine::MovieClip*>(b.object.get());
        if (clip && clip->currentFrame() == cf->rawFrame) clip->gotoAndStop(cf->cookedFrame);
    }
}

void SpatulaFry::tick(const TickInfo&) {
    if (!frying_ || isDestroyed()) return;
    if (member_.hold.input == SpatulaFryMember::Input::Follow) {
        member_.tool->setPosition(mousePt_);
        push(mousePt_.x - lastPt_.x, mousePt_.y - lastPt_.y);
        lastPt_ = mousePt_;
    }
    // Pieces move only once pushed; a single food is always held in its box.
    for (auto& b : bodies_)
        if (b.pushed || member_.pieces.empty()) slide(b);
    for (const auto& rule : member_.layers) {
        // A span of 0 would divide by zero below. With start 50 and span 100, progress 80 gives a
        // share of 0.3.
        if (!rule.layer || rule.span <= 0 || times_ < rule.start) continue;
        if (rule.onlyBelowEnd && times_ >= rule.start + rule.span) continue;
        const double share = (times_ - rule.start) / rule.span;
        rule.layer->setAlpha(rule.fades ? 1 - share : share);
    }
    if (times_ >= member_.doneAt) finish();
    for (auto& b : bodies_) {
        // Decay follows the slide, so a push acts at full strength on its first tick: 10 units,
        // then 8, then 6.4.
        b.speed.x *= member_.push.decay;
        b.speed.y *= member_.push.decay;
        b.speed.rotation *= member_.push.decay;
    }
}

void SpatulaFry::finish() {
    // The flags change first so that later ticks and input handlers return early. Input is dropped
    // before the tween so a finger cannot move the leaving tool, and onDone_ runs last because its
    // owner may destroy the component there.
    frying_ = false;
    done_ = true;
    if (particles_) particles_->stop();
    unlisten();
    dropDrag();
    engine::tween::Props out{{"x", member_.tool->x() + member_.exit.dx}};
    if (member_.exit.alpha) out.push_back({"alpha", *member_.exit.alpha});
    tweenTo(member_.tool, member_.exit.sec, std::move(out));
    run(onDone_);
}

void SpatulaFry::unlisten() {
    if (auto stage = stage_.lock())
        MouseTouch::removeEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &SpatulaFry::onStageMove, this);
    // finish() and onDestroy() both come here; after the reset a second call finds no stage and
    // does nothing.
    stage_.reset();
}

void SpatulaFry::onDestroy() {
    unlisten();
    if (particles_) particles_->destroy();
    particles_.reset();
}

}  // namespace game
