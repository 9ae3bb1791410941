#include "game/ui/families/SpatulaFry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.hpp"
#include "game/MouseTouch.hpp"

namespace game {

std::shared_ptr<SpatulaFry> SpatulaFry::create(std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member,
                                               engine::tween::Callback onDone) {
    return std::make_shared<SpatulaFry>(Key{}, std::move(view), std::move(member), std::move(onDone));
}

SpatulaFry::SpatulaFry(Key, std::shared_ptr<engine::MovieClip> view, SpatulaFryMember member,
                       engine::tween::Callback onDone)
    : StepFamily(std::move(view)), member_(std::move(member)), onDone_(std::move(onDone)) {}

void SpatulaFry::begin(engine::Point start) {
    if (isDestroyed() || frying_ || done_ || !member_.tool || !member_.food || !view_) return;
    frying_ = true;
    mousePt_ = lastPt_ = start;
    member_.tool->setPosition(start);
    if (member_.airClass) {
        particles_ = ParticleSystem::create(*member_.airClass, member_.air);
        particles_->setPosition(member_.airAt.x, member_.airAt.y);
        view_->addChild(particles_);
        particles_->start();
    }
    speed_ = {};
    times_ = 0;
    if (auto* stage = view_->stage()) {
        stage_ = stage->weak_from_this();
        MouseTouch::addEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &SpatulaFry::onStageMove,
                                     self<SpatulaFry>());
    }
}

void SpatulaFry::onStageMove(engine::PointerEvent& e) {
    if (!frying_ || isDestroyed()) return;
    mousePt_ = toView({e.stageX, e.stageY});
}

void SpatulaFry::tick(const TickInfo&) {
    if (!frying_ || isDestroyed()) return;
    auto& food = *member_.food;
    member_.tool->setPosition(mousePt_);
    if (member_.hit && view_) {
        const auto* space = view_->stage() ? static_cast<const engine::DisplayObject*>(view_->stage()) : view_.get();
        if (member_.hit->getBounds(space).intersects(food.getBounds(space))) {
            speed_.x = mousePt_.x > lastPt_.x ? member_.pushX : -member_.pushX;
            speed_.y = mousePt_.y > lastPt_.y ? member_.pushY : -member_.pushY;
            speed_.rotation = member_.progressSpeed;
        }
    }
    lastPt_ = mousePt_;

    double x = food.x() + speed_.x;
    double y = food.y() + speed_.y;
    if (x < member_.minX) {
        x = member_.minX;
        if (speed_.x < 0) speed_.x = -speed_.x;
    } else if (x > member_.maxX) {
        x = member_.maxX;
        if (speed_.x > 0) speed_.x = -speed_.x;
    }
    if (y < member_.minY) {
        y = member_.minY;
        if (speed_.y < 0) speed_.y = -speed_.y;
    } else if (y > member_.maxY) {
        y = member_.maxY;
        if (speed_.y > 0) speed_.y = -speed_.y;
    }
    food.setPosition(x, y);

    times_ += static_cast<int>(std::floor(speed_.rotation));
    for (const auto& rule : member_.layers) {
        if (!rule.layer || rule.span <= 0 || times_ < rule.start) continue;
        if (rule.onlyBelowEnd && times_ >= rule.start + rule.span) continue;
        rule.layer->setAlpha((times_ - rule.start) / rule.span);
    }
    if (times_ >= member_.doneAt) finish();
    speed_.x *= member_.decay;
    speed_.y *= member_.decay;
    speed_.rotation *= member_.decay;
}

void SpatulaFry::finish() {
    frying_ = false;
    done_ = true;
    if (particles_) particles_->stop();
    unlisten();
    tweenTo(member_.tool, member_.exitSec, {{"x", member_.tool->x() + member_.exitDx}});
    run(onDone_);
}

void SpatulaFry::unlisten() {
    if (auto stage = stage_.lock())
        MouseTouch::removeEventListener(*stage, engine::MouseEvent::MOUSE_MOVE, &SpatulaFry::onStageMove, this);
    stage_.reset();
}

void SpatulaFry::onDestroy() {
    unlisten();
    if (particles_) particles_->destroy();
    particles_.reset();
}

}  // namespace game
