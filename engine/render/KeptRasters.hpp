#pragma once
// Private to engine/render: the rasters kept between frames (cacheAsBitmap
// groups, and in window frames steady shapes, texts, groups and containers):
// which to keep, the memory and per-frame budgets, rasters made band by band,
// and when drawing in place is cheaper than compositing a kept raster.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderBasics.hpp"
#include "engine/render/Renderer.hpp"

namespace engine::render::detail {

class KeptRasters {
public:
    // Group surfaces larger than this on a side are not cached.
    static constexpr int MAX_CACHE_SIDE = 4096;
    // Rasters kept for steady objects of window frames, in bytes.
    static constexpr std::size_t MAX_KEPT_BYTES = std::size_t(256) << 20;
    // Larger drawings are drawn afresh each frame rather than kept.
    static constexpr std::int64_t MAX_KEPT_PIXELS = 1 << 20;
    // Containers and whole frames may be kept up to this size (a 1080p frame fits).
    static constexpr std::int64_t MAX_KEPT_FRAME_PIXELS = std::int64_t(2048) * 1152;
    // Frames a kept raster survives without being drawn.
    static constexpr std::uint64_t KEEP_FRAMES = 48;

    // Whether a raster over `box` may be kept at all: not too large on a side
    // nor, with a limit of maxPixels, in area.
    static bool keepable(const PixelBox& box, std::int64_t maxPixels) {
        return !box.empty() && box.width() <= MAX_CACHE_SIDE && box.height() <= MAX_CACHE_SIDE &&
               std::int64_t(box.width()) * box.height() <= maxPixels;
    }

    explicit KeptRasters(RenderStats& stats) : stats_(stats) {}

    // Paints a raster's surface, or only the rows of `band` (device pixels)
    // when it is not null.
    using Paint = FunctionRef<void(cairo_surface_t*, const PixelBox*)>;

    // A raster of something drawn with device matrix m over `full`, to be
    // composited moved by (dx, dy):
    // - a kept one when signature and matrix match (up to whole pixels);
    // - else a new one made by paint(surface) and kept, when `always` (cache
    //   as bitmap) or when the same thing was drawn the same way in the
    //   previous frame (steady objects of window frames);
    // - else null: the caller draws directly (only recorded, so the next
    //   frame can tell).
    // `fresh` holds a raster that cannot be kept (an object outside any
    // shared_ptr).
    //
    // With `costedOn` (the context it would be composited onto) the raster is
    // made only when drawing the thing in place costed more, the last time it
    // was, than compositing the raster's visible part would: a large plain
    // rectangle or a simple container is cheaper drawn than composited.
    cairo_surface_t* retained(Slot slot, const DisplayObject& o, std::uint64_t sig, const Matrix& m,
                              const PixelBox& full, bool always, int& dx, int& dy, SurfacePtr& fresh, Paint paint,
                              cairo_t* costedOn = nullptr);

    // Draws something in place and notes what it cost, for retained().
    template <class Draw>
    void timedInPlace(Slot slot, const DisplayObject& o, Draw&& draw) {
        auto t0 = std::chrono::steady_clock::now();
        draw();
        noteInPlaceCost(slot, o,
                        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
    }

    // Whether a kept raster is being made (its pieces are drawn inside it).
    bool making() const { return making_ > 0; }

    // Starts a window frame that may make `budget` pixels of kept rasters.
    void beginWindowFrame(std::int64_t budget) {
        madePixels_ = 0;
        makeBudget_ = budget;
    }

    // Ends a window frame: what has not been drawn for a while (or is gone)
    // is let go. Rasters below a kept container are not drawn while the
    // container's raster stands in for them, so they wait a little.
    void endFrame();

private:
    // A raster kept between frames, or only the record of what was drawn
    // (surface null) so that the next frame can tell whether it is steady.
    struct Kept {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t signature = 0;
        Matrix matrix;  // device matrix it was drawn with
        SurfacePtr surface;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
        double drawNs = -1;  // what drawing it in place cost last time (-1: not measured)
        int rowsDone = 0;    // rows of the surface drawn so far (a raster made band by band)
    };
    using Map = std::unordered_map<Key, Kept, KeyHash>;

    void noteInPlaceCost(Slot slot, const DisplayObject& o, double ns);
    // What compositing one pixel of a kept raster costs on this machine,
    // measured once.
    double compositeNsPerPixel();
    void drop(Map::iterator& it);
    void sweepDead();

    RenderStats& stats_;
    Map kept_;
    std::size_t keptBytes_ = 0;
    std::size_t insertsSinceSweep_ = 0;
    int making_ = 0;               // depth of kept rasters being made
    double nsPerPixel_ = 0;        // compositing cost, measured once
    std::int64_t madePixels_ = 0;  // pixels of kept rasters made this window frame
    std::int64_t makeBudget_ = 0;  // ... and how many it may make
    std::uint64_t frame_ = 2;      // so that "the previous frame" of the first one is never matched
};

}  // namespace engine::render::detail
