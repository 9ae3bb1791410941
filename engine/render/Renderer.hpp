#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Geometry.hpp"

namespace engine {
class DisplayObject;
class Stage;
class BitmapData;
}  // namespace engine

namespace engine::render {

// Counters of the last frames, for tests and benchmarks.
struct RenderStats {
    std::uint64_t objectsDrawn = 0;
    std::uint64_t offscreens = 0;   // group surfaces made (layers, masks, filters, blends, caches)
    std::uint64_t cacheHits = 0;    // kept rasters reused
    std::uint64_t cacheMisses = 0;  // kept rasters (re)made
    // Window frames drawn whole, drawn only where something changed, and
    // copied unchanged from the previous one.
    std::uint64_t wholeFrames = 0;
    std::uint64_t partialFrames = 0;
    std::uint64_t unchangedFrames = 0;
    std::uint64_t spritesDrawn = 0;  // cacheAsSprite objects drawn from shared sprites
};

// A box of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A colour laid evenly over a whole window frame: a screen fading through
// black. Straight components in [0, 1] as the drawing gives them; `argb` is
// the premultiplied ARGB32 word Cairo composites for them. Alpha 0 is none.
struct Veil {
    double red = 0, green = 0, blue = 0, alpha = 0;
    std::uint32_t argb = 0;
    bool operator==(const Veil&) const = default;
    explicit operator bool() const { return alpha > 0; }
};

// What drawWindowFrame() made: the frame the renderer keeps (ARGB32, owned by
// the renderer, valid until the next window frame) and the boxes of it that
// differ from the previous window frame (the whole frame when it was drawn
// whole; none when nothing changed).
// `serial` counts window frames: damage is relative to the frame of serial - 1,
// so a caller that did not see that one uploads the whole frame.
//
//
// When the frame shows a veil (one solid rectangle over all of it, drawn
// straight into the frame: a fade), `pixels` hold only what lies beneath it,
// `veil` says what shows over them, and `patches` hold the frame as it shows
// where something lies above the veil. A fade then redraws only what changes
// beneath; whoever shows the frame lays the veil and the patches while
// copying it (copyFrameRows, renderStage). The damage is what changed of the
// frame as it shows: all of it when the veil changed.
struct FramePatch {
    PixelRect box;
    cairo_surface_t* pixels = nullptr;  // box-sized, owned by the renderer
};
struct WindowFrame {
    cairo_surface_t* pixels = nullptr;
    std::vector<PixelRect> damage;
    bool whole = false;
    std::uint64_t serial = 0;
    Veil veil;
    std::vector<FramePatch> patches;
};

// Copies a box of the frame as it shows (its pixels, the veil laid over them
// exactly as Cairo would lay it, the patches) into ARGB8888 rows at dst,
// `pitch` bytes apart. A box outside the frame copies nothing.
void copyFrameRows(const WindowFrame& frame, const PixelRect& box, void* dst, int pitch);

// The one rasteriser of the display tree. The window draws the stage through
// it and BitmapData::draw draws any subtree through it, so pixels measured in
// a bitmap are the pixels the player sees.
//
// What it draws, per object (children in order, index 0 at the bottom):
// - transform (x, y, scale, rotation), alpha (multiplied down the tree, each
//   leaf drawn with its own share, as an editor's player does), visibility;
// - vector drawings (fills, then lines with their width, caps and joins), text
//   boxes (Pango, 2-pixel gutter, Chinese through the CJK fallback face) and
//   bitmaps (filtered when smoothing is on);
// - scrollRect: the content moves by minus the rectangle's corner and is
//   clipped to it;
// - mask: the object shows only where its mask draws something (by shape:
//   the mask's colours and alpha do not matter); an object in use as a mask is
//   never drawn itself;
// - blendMode: Layer composites the object as one group (so its alpha applies
//   once to the whole and Alpha and Erase children act inside it); Alpha keeps
//   what lies beneath, within the enclosing group, only as far as the object's
//   alpha covers it (nothing where it draws nothing); Erase removes it there;
//   Multiply, Add and Screen mix as their names say;
// - filters: box blurs over the object's drawn pixels (in device pixels, the
//   amounts scaled with the object's transform so the look does not depend on
//   the window's size);
// - cacheAsBitmap: the object's drawn pixels (filters included) are kept and
//   reused while nothing in its subtree changes and it only moves by whole
//   pixels; it never looks different from drawing it afresh.
//
// Window frames (renderStage) also keep rasters of steady shapes, texts,
// groups and containers, and draw only the parts of the frame where
// something changed since the previous frame; docs/rendering.md tells how.
// Neither changes the pixels (beyond one unit of rounding).
//
// Single-threaded. Objects are read, never changed.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the window and BitmapData::draw share.
    static Renderer& shared();

    // Draws the content of `root` (its own transform, alpha, visibility, blend
    // mode, filters, mask and scroll rectangle left out; everything below
    // honoured) into the image surface, root coordinates mapped to surface
    // pixels by toDevice, composited over what is there. `clip` is in surface
    // pixels.
    void drawContent(cairo_surface_t* target, const DisplayObject& root, const Matrix& toDevice = {},
                     std::optional<Rect> clip = std::nullopt);

    // The next window frame of the stage, width x height device pixels (the
    // stage colour over the whole frame, then the stage's content, stage
    // coordinates times toDevice), drawn into the frame the renderer keeps:
    // only the parts that changed since the previous window frame are drawn
    // again. The window uploads only frame.damage.
    const WindowFrame& drawWindowFrame(const Stage& stage, int width, int height, const Matrix& toDevice = {});

    // A window frame of the target's size, copied into the target: all of it,
    // or, when the target holds the previous window frame, only what changed.
    void renderStage(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice = {},
                     bool targetHoldsLastFrame = false);

    // A new bitmap of the stage's size holding the current frame; empty when
    // the stage has no area.
    std::shared_ptr<BitmapData> snapshot(const Stage& stage);

    // Ends a display frame: cached rasters of objects not drawn since the
    // previous call (or gone) are released; then texts waiting to be
    // prepared are laid out for up to the preparation budget.
    void endFrame();

    // The texts of a subtree about to show (the next screen of a change,
    // shown or not yet) are laid out at the end of the coming frames, a
    // budget of time per frame, so that the frame that shows them finds them
    // ready. They are copied at once: nothing of the tree is held.
    void prepareTexts(const DisplayObject& root);
    // Milliseconds each endFrame() may spend on it (one new layout at least
    // while any waits). The frame of the request and frames that made kept
    // rasters are skipped, twelve in a row at most.
    static constexpr double PREPARE_BUDGET_MS = 0.25;
    void setPrepareBudget(double ms) { prepareBudgetMs_ = ms; }
    // Texts still waiting.
    std::size_t pendingPreparations() const;

    const RenderStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    double prepareBudgetMs_ = PREPARE_BUDGET_MS;
    bool prepareRequested_ = false;
    std::uint64_t missesAtFrameEnd_ = 0;
};

// Installs the renderer's services into the display layer: Pango text
// measuring and text preparation for TextField and PNG loading for image leaves of the clip
// library (pictures shared per file, shown smoothed). Idempotent; the engine
// calls it when it starts.
void installDisplayServices();

}  // namespace engine::render
