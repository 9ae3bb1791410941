#include "game/controller/PaintController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.hpp"
#include "engine/events/Event.hpp"
#include "engine/system/Trace.hpp"

namespace game {

namespace {

int unit(double v) { return int(std::clamp(v, -1e8, 1e8)); }

}  // namespace

PaintController::PaintController(std::shared_ptr<engine::DisplayObjectContainer> layer,
                                 std::shared_ptr<const engine::system::Clock> clock)
    : target(std::move(layer)), clock_(std::move(clock)) {
    if (!clock_) {
        if (engine::Engine* engine = engine::Engine::current()) {
            clock_ = engine->clockShared();
        } else {
            engine::system::trace("PaintController: no running engine; timing on a clock of its own");
            clock_ = std::make_shared<engine::system::RealClock>();
        }
    }
    shape = std::make_shared<engine::Shape>();
    if (!target) {
        engine::system::trace("PaintController: no target to paint");
        lastStamp = now();
        return;
    }
    rect = target->getBounds(target.get());
    // The box on whole units of the target, so the layer's pixels land on the
    // reference picture's pixels without resampling.
    if (!rect.isEmpty()) {
        boxX_ = unit(std::floor(rect.x));
        boxY_ = unit(std::floor(rect.y));
        boxW_ = unit(std::ceil(rect.x + rect.width)) - boxX_;
        boxH_ = unit(std::ceil(rect.y + rect.height)) - boxY_;
    }
    target->blendMode = engine::BlendMode::Layer;
    target->addChild(shape);

    matchBmp = std::make_shared<engine::BitmapData>(boxW_, boxH_);
    matchBmp->draw(*target, engine::Matrix::translation(-boxX_, -boxY_));
    pixels = matchBmp->countAlphaAbove(kOpaqueAbove);

    shape->blendMode = engine::BlendMode::Alpha;
    shape->graphics().beginFill(0xFFFFFF, kFaintAlpha);
    shape->graphics().drawRect(rect.x, rect.y, rect.width, rect.height);
    shape->graphics().endFill();
    lastStamp = now();
}

std::int64_t PaintController::now() const {
    const double ms = clock_->nowMs();
    if (!std::isfinite(ms)) return lastStamp;
    return std::int64_t(std::clamp(std::floor(ms), -9e15, 9e15));
}

void PaintController::doPaint(engine::Point stagePt) {
    if (!target) return;
    const engine::Point p = target->globalToLocal(stagePt);
    if (!isStart) {
        isStart = true;
        shape->graphics().lineStyle(kBrushWidth, 0xFFFFFF, 1, engine::CapStyle::Round, engine::JointStyle::Round);
        shape->graphics().moveTo(p.x, p.y);
        lastStamp = now();
        return;
    }
    shape->graphics().lineTo(p.x, p.y);
    const std::int64_t t = now();
    if (t - lastStamp > kMeasureEveryMs) {
        lastStamp = t;
        measure();
    }
}

void PaintController::measure() {
    if (!matchBmp) return;
    std::size_t covered = 0;
    {
        engine::BitmapData painted(boxW_, boxH_);
        painted.draw(*shape, shape->transformMatrix().then(engine::Matrix::translation(-boxX_, -boxY_)));
        painted.clearWhereTransparent(*matchBmp);
        covered = painted.countAlphaAbove(kOpaqueAbove);
    }
    // A layer without a single opaque pixel has nothing left to reveal.
    _percent = pixels > 0 ? double(covered) / double(pixels) : 1.0;
    // A listener may destroy this controller; keep it alive for the dispatch.
    auto self = weak_from_this().lock();
    dispatchEvent(engine::ProgressEvent(engine::ProgressEvent::PROGRESS, double(covered), double(pixels)));
}

void PaintController::setComplete() {
    if (shape) shape->removeFromParent();
}

void PaintController::destroy() {
    if (matchBmp) matchBmp->dispose();
    matchBmp.reset();
    target.reset();
}

}  // namespace game
