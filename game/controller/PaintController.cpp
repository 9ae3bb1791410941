/*
 * Reveals a layer by drawing brush segments into a mask bitmap and measuring how much of it they
 * cover. The constructor fits the mask to the layer's bounds and takes a reference picture before
 * the mask takes effect. doPaint() converts each stage point to target coordinates, joins it to
 * the previous one and from time to time calls measure(), which compares mask and reference and
 * dispatches progress. After destroy() both return at once.
 */
#include "game/controller/PaintController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.hpp"
#include "engine/events/Event.hpp"
#include "engine/system/Trace.hpp"

namespace game {

namespace {

// The clamp keeps the cast within int, and the difference of two results, at most 2e8, fits too.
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
    brush_ = std::make_shared<engine::Shape>();
    if (!target) {
        engine::system::trace("PaintController: no target to paint");
        // Empty bitmaps keep the mask pointers non-null without a target; matchBmp stays null,
        // which makes measure() return early.
        maskPixels_ = std::make_shared<engine::BitmapData>(0, 0);
        shape = std::make_shared<engine::Bitmap>(maskPixels_, true);
        lastStamp = now();
        return;
    }
    rect = target->getBounds(target.get());
    // The box on whole units of the target, so the layer's pixels land on the
    // reference picture's pixels without resampling.
    if (!rect.isEmpty()) {
        // Rounds outwards so no edge pixel is lost: x 10.3 and width 20.5 give a box from 10 to
        // 31, 21 wide.
        boxX_ = unit(std::floor(rect.x));
        boxY_ = unit(std::floor(rect.y));
        boxW_ = unit(std::ceil(rect.x + rect.width)) - boxX_;
        boxH_ = unit(std::ceil(rect.y + rect.height)) - boxY_;
    }
    target->blendMode = engine::BlendMode::Layer;
    maskPixels_ = std::make_shared<engine::BitmapData>(boxW_, boxH_);
    shape = std::make_shared<engine::Bitmap>(maskPixels_, true);
    shape->setPosition(boxX_, boxY_);
    target->addChild(shape);

    // The mask draws nothing yet, so this is the layer alone.
    matchBmp = std::make_shared<engine::BitmapData>(boxW_, boxH_);
    matchBmp->draw(*target, engine::Matrix::translation(-boxX_, -boxY_));
    pixels = matchBmp->countAlphaAbove(OPAQUE_ABOVE);

    // Set only after the reference is drawn; an empty mask in Alpha mode would have blanked the
    // layer in that picture.
    shape->blendMode = engine::BlendMode::Alpha;
    // 0.01 * 255 is 2.55, rounded to 3. That is below OPAQUE_ABOVE, so unpainted areas do not
    // count as covered.
    const auto faint = std::uint32_t(std::lround(FAINT_ALPHA * 255));
    maskPixels_->fillRect(maskPixels_->rect(), (faint << 24) | 0xFFFFFFu);
    lastStamp = now();
}

std::int64_t PaintController::now() const {
    const double ms = clock_->nowMs();
    // Returning the last stamp makes the elapsed time 0, so a bad clock reading triggers no
    // measurement.
    if (!std::isfinite(ms)) return lastStamp;
    return std::int64_t(std::clamp(std::floor(ms), -9e15, 9e15));
}

void PaintController::doPaint(engine::Point stagePt) {
    if (!target) return;
    const engine::Point p = target->globalToLocal(stagePt);
    if (!isStart) {
        isStart = true;
        pen_ = p;
        lastStamp = now();
        return;
    }
    strokeSegment(pen_, p);
    pen_ = p;
    const std::int64_t t = now();
    // Strictly more: 100 ms does not measure, 101 does. The stamp is renewed first, so a listener
    // that paints during the dispatch does not start another measurement straight away.
    if (t - lastStamp > MEASURE_EVERY_MS) {
        lastStamp = t;
        measure();
    }
}

void PaintController::strokeSegment(engine::Point from, engine::Point to) {
    if (maskPixels_->empty()) return;
    engine::Graphics& g = brush_->graphics();
    // Earlier segments already live in the mask's pixels, so the brush holds just the current one.
    g.clear();
    g.lineStyle(BRUSH_WIDTH, 0xFFFFFF, 1, engine::CapStyle::Round, engine::JointStyle::Round);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
    // Only the pixels the segment can reach are touched.
    const double reach = BRUSH_WIDTH / 2 + 2;
    // The reach is 200 / 2 + 2 = 102. With the box at 0, a stroke from x 50 to 80 gives left -52
    // and width 234, ending at 182.
    const double left = std::min(from.x, to.x) - boxX_ - reach, top = std::min(from.y, to.y) - boxY_ - reach;
    const engine::Rect area{left, top, std::abs(to.x - from.x) + 2 * reach, std::abs(to.y - from.y) + 2 * reach};
    // A segment outside the box draws nothing, but doPaint() still moves the pen, so the path
    // re-enters from the right place.
    if (!area.intersects(maskPixels_->rect())) return;
    maskPixels_->draw(*brush_, engine::Matrix::translation(-boxX_, -boxY_), area);
}

void PaintController::measure() {
    if (!matchBmp) return;
    if (scratch_.width() != boxW_ || scratch_.height() != boxH_) scratch_ = engine::BitmapData(boxW_, boxH_);
    scratch_.copyPixels(*maskPixels_, maskPixels_->rect(), {0, 0});
    // Removes paint that fell on empty parts of the layer, which would otherwise inflate the
    // count.
    scratch_.clearWhereTransparent(*matchBmp);
    const std::size_t covered = scratch_.countAlphaAbove(OPAQUE_ABOVE);
    // A layer without a single opaque pixel has nothing left to reveal.
    _percent = pixels > 0 ? double(covered) / double(pixels) : 1.0;
    // A listener may destroy this controller; keep it alive for the dispatch.
    auto self = weak_from_this().lock();
    // _percent is already updated, so listeners can read percent(). No bitmap is used after this
    // call, which lets a listener call destroy().
    dispatchEvent(engine::ProgressEvent(engine::ProgressEvent::PROGRESS, double(covered), double(pixels)));
}

void PaintController::setComplete() {
    // The pointer is kept, so a repeated call finds the mask already detached.
    if (shape) shape->removeFromParent();
}

void PaintController::destroy() {
    if (matchBmp) matchBmp->dispose();
    matchBmp.reset();
    scratch_.dispose();
    target.reset();
}

}  // namespace game
