#pragma once
// Private to engine/render: the walk of a display tree that draws it (groups,
// masks, blends, filters, scroll rectangles, sprites and kept rasters).
#include <cairo.h>

#include "engine/render/KeptRasters.hpp"
#include "engine/render/Pass.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteCache.hpp"

namespace engine::render::detail {

class TreeDrawer {
public:
    TreeDrawer(RenderStats& stats, SpriteCache& sprites, KeptRasters& kept)
        : stats_(stats), sprites_(sprites), kept_(kept) {}

    // What of a veiled window frame a paint draws: everything, what lies
    // beneath the pass's veil, or what lies above it.
    enum class Layer { All, BelowVeil, AboveVeil };

    // Draws the root's own drawing and its children (not its own group
    // effects) into cr.
    void paintContent(const Pass& pass, cairo_t* cr, Layer layer = Layer::All);

    // While a window frame is drawn box by box straight into its pixels,
    // what lies wholly outside `box` is skipped; null ends that.
    void cullTo(const PixelBox* box) {
        cullToClip_ = box != nullptr;
        if (box) frameClip_ = *box;
    }

private:
    // Where drawing goes and how.
    struct Target {
        cairo_t* cr;
        double alpha;
        bool maskMode;
    };
    struct OffscreenScope {
        int& depth;
        explicit OffscreenScope(int& d) : depth(++d) {}
        ~OffscreenScope() { --depth; }
    };

    void drawNode(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& parentContentM);
    bool drawSprite(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a);
    void drawContainerKept(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a);
    template <class Draw>
    void drawKept(Slot slot, const DisplayObject& o, std::uint64_t sig, const Matrix& m, const PixelBox& full,
                  cairo_t* onto, Draw&& draw);
    void drawBody(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m);
    void drawOwnKept(const Target& t, const DisplayObject& o, const Matrix& m);
    void drawOwn(const Target& t, const DisplayObject& o, const Matrix& m);
    void paintBody(const Pass& pass, const DisplayObject& o, const Matrix& m, cairo_surface_t* s, const PixelBox& box);
    void drawGroup(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a,
                   BlendMode mode);
    bool outsideClip(const PixelBox& box) const;

    RenderStats& stats_;
    SpriteCache& sprites_;
    KeptRasters& kept_;
    Layer layer_ = Layer::All;
    bool veilPassed_ = false;     // the walk has reached the pass's veil
    bool occluderPassed_ = true;  // ... and its occluder (or it has none)
    int offscreenDepth_ = 0;      // depth of other offscreens being drawn (groups, masks, sprites)
    bool cullToClip_ = false;     // drawing a window frame box by box ...
    PixelBox frameClip_;          // ... and this is the box
};

}  // namespace engine::render::detail
