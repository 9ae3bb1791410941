#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Shape.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/system/Clock.hpp"

namespace game {

// Paint-to-reveal: a layer clip that is already in place shows faintly until a
// broad brush paints it in, and the controller measures from time to time
// what share of the layer has been revealed.
//
// The target composites as one group (BlendMode::Layer); its new top child,
// the mask, has BlendMode::Alpha, so each pixel of the layer shows with the
// mask's alpha there. The mask starts as white at FAINT_ALPHA over the
// layer's box; the brush is one BRUSH_WIDTH-wide white line (target units)
// with round ends and joins that never
// ends, so a new touch continues from where the last one stopped.
//
// The mask keeps its pixels: each brush segment is rasterised once into the
// mask's bitmap (the union of round-ended segments is the round-joined path),
// so neither a display frame nor a measurement ever re-strokes the whole path.
//
// Measuring copies the mask over the box, clears it where the reference
// picture (the layer as drawn at construction) is fully transparent and counts
// pixels with alpha above OPAQUE_ABOVE, against the reference's own count. Pixel counts
// are in the target's units (one pixel per unit) whatever its size on screen.
// After each measurement a non-bubbling engine::ProgressEvent "progress" is
// sent with (covered, opaque). Listeners may call setComplete() and destroy()
// from inside it.
//
// Time is the engine clock's (the ManualClock in tests); a measurement runs
// only inside a paint call more than MEASURE_EVERY_MS after the last one (or after the
// construction or the first call).
class PaintController : public engine::EventDispatcher {
public:
    static constexpr double BRUSH_WIDTH = 200;
    static constexpr double FAINT_ALPHA = 0.01;
    static constexpr std::uint8_t OPAQUE_ABOVE = 15;
    static constexpr std::int64_t MEASURE_EVERY_MS = 100;

    // Sets the target up at once. `clock` defaults to the running engine's.
    explicit PaintController(std::shared_ptr<engine::DisplayObjectContainer> target,
                             std::shared_ptr<const engine::system::Clock> clock = nullptr);

    // Extends the brush path to the stage point; the first call only places
    // the brush. May measure (see above). Does nothing after destroy().
    void doPaint(engine::Point stagePt);
    // The covered share of the last measurement: covered / opaque, which can
    // pass 1 slightly (faint layer pixels count once painted but not in the
    // total). NaN before the first measurement. A layer without opaque pixels
    // has nothing to reveal: it reads 1 once measured.
    double percent() const { return _percent; }
    // Takes the mask off the target, so the layer shows whole. Idempotent.
    void setComplete();
    // Frees the reference picture and drops the target; the mask is left as
    // it is. Idempotent.
    void destroy();

    // Runs a measurement now, whatever the time (the benchmark's entry).
    void measure();

    std::shared_ptr<engine::DisplayObjectContainer> target;
    // The reveal mask: a bitmap over the box (at its top-left corner) holding
    // the faint fill and the brush strokes.
    std::shared_ptr<engine::Bitmap> shape;
    engine::Rect rect;
    bool isStart = false;
    std::shared_ptr<engine::BitmapData> matchBmp;
    std::int64_t lastStamp = 0;
    std::size_t pixels = 0;

private:
    std::int64_t now() const;
    // Rasterises one brush segment (target coordinates) into the mask.
    void strokeSegment(engine::Point from, engine::Point to);

    std::shared_ptr<const engine::system::Clock> clock_;
    std::shared_ptr<engine::BitmapData> maskPixels_;
    std::shared_ptr<engine::Shape> brush_;  // draws one segment at a time
    engine::BitmapData scratch_{0, 0};      // reused by every measurement
    engine::Point pen_;
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;  // the box in whole units
    double _percent = NAN;
};

}  // namespace game
