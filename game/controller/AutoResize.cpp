/*
 * Computes an object's position and scale from its design values and the current ScreenSolution
 * factors. The constructor captures the design values, and create then starts at once or waits for
 * the stage. start subscribes to resizes and to the removal and makes the first placement through
 * update, which asks place for each axis. destroy ends the subscriptions, and its flag keeps start
 * and update from acting again.
 */
#include "game/controller/AutoResize.hpp"

#include "engine/display/DisplayObject.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/events/Event.hpp"

namespace game {

std::shared_ptr<AutoResize> AutoResize::create(const std::shared_ptr<engine::DisplayObject>& target) {
    auto self = std::make_shared<AutoResize>(Passkey{}, target);
    if (!target) {
        // A null target yields an anchor that has already ended, so the caller gets an object
        // rather than a null pointer.
        self->destroyed_ = true;
        return self;
    }
    if (target->stage()) {
        self->start();
    } else {
        // The handler holds the anchor weakly, because the anchor stores this connection and would
        // otherwise keep itself alive.
        self->waitForStage_ = target->listen(engine::Event::ADDED_TO_STAGE, [w = self->weak_from_this()](engine::Event&) {
            if (auto s = w.lock()) s->start();
        });
    }
    return self;
}

AutoResize::AutoResize(Passkey, const std::shared_ptr<engine::DisplayObject>& target) : target_(target) {
    if (target) {
        sX_ = target->x();
        sY_ = target->y();
        baseScaleX_ = target->scaleX();
        baseScaleY_ = target->scaleY();
    }
}

AutoResize::~AutoResize() = default;

void AutoResize::setXPolicy(unsigned type, double anchor) {
    xType_ = type;
    rX_ = anchor;
}

void AutoResize::setYPolicy(unsigned type, double anchor) {
    yType_ = type;
    rY_ = anchor;
}

void AutoResize::start() {
    if (destroyed_ || started_) return;
    auto target = target_.lock();
    if (!target) return;
    started_ = true;
    waitForStage_.reset();
    waitForRemoval_ = target->listen(engine::Event::REMOVED_FROM_STAGE, [w = weak_from_this()](engine::Event&) {
        if (auto s = w.lock()) s->destroy();
    });
    ScreenSolution::getInstance().addListener(&AutoResize::update, shared_from_this());
    update();
}

double AutoResize::place(double design, unsigned type, double anchor, double axisScale, double scale) const {
    // Example: design 900, anchor 1000, axisScale 1.5 and scale 1.2 put the line at 1500 and the
    // object 100 * 1.2 = 120 before it, at 1380. Any other type would give 900 * 1.5 = 1350.
    if (type == TYPE_RELATIVE) return anchor * axisScale - (anchor - design) * scale;
    return design * axisScale;
}

void AutoResize::update(const ScreenSolution::ResizeInfo&) {
    if (destroyed_) return;
    auto target = target_.lock();
    if (!target) return;
    auto* parent = target->parent();
    if (!parent) return;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    // The scale captured at creation is multiplied, not the current one, so repeated resizes do
    // not compound.
    target->setScaleX(baseScaleX_ * screen.scale);
    target->setScaleY(baseScaleY_ * screen.scale);
    // The design point is taken to the stage, placed there, and brought back
    // into the parent's space; under an unscaled parent at the stage origin
    // (the only use) this is the design point itself.
    engine::Point stagePt = parent->localToGlobal({sX_, sY_});
    engine::Point placed{place(stagePt.x, xType_, rX_, screen.scaleX, screen.scale),
                         place(stagePt.y, yType_, rY_, screen.scaleY, screen.scale)};
    target->setPosition(parent->globalToLocal(placed));
}

void AutoResize::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    waitForStage_.reset();
    waitForRemoval_.reset();
    // weak_from_this is empty while the last owner is already releasing us.
    if (auto self = weak_from_this().lock()) ScreenSolution::getInstance().removeListener(&AutoResize::update, self);
    target_.reset();
}

}  // namespace game
