#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/KeptRasters.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/TextPainter.hpp"
#include "engine/render/TextPrewarm.hpp"
#include "engine/render/TreeDrawer.hpp"
#include "engine/render/WindowFrames.hpp"

// The renderer's parts, each in a file of its own (docs/rendering.md):
// TreeDrawer walks and draws a tree, KeptRasters keeps rasters between
// frames, Damage tells what changed between window frames, WindowFrames keeps
// the window's frame and copies it out, Veil tells a fade's veil and lays it
// while a frame is copied out, TextPrewarm lays out the texts of
// screens about to show, Measure holds the bounds and signatures they share.

namespace engine::render {

struct Renderer::Impl {
    SpriteCache sprites;
    detail::KeptRasters kept;
    detail::TreeDrawer drawer;
    detail::WindowFrames frames;
    detail::TextPrewarm prewarm;

    explicit Impl(RenderStats& stats)
        : kept(stats), drawer(stats, sprites, kept), frames(stats, sprites, kept, drawer) {}
};

Renderer::Renderer() : impl_(std::make_unique<Impl>(stats_)) {}
Renderer::~Renderer() = default;

Renderer& Renderer::shared() {
    static Renderer r;
    return r;
}

void Renderer::drawContent(cairo_surface_t* target, const DisplayObject& root, const Matrix& toDevice,
                           std::optional<Rect> clip) {
    if (!target || !detail::usable(toDevice)) return;
    detail::Pass pass = detail::makePass(root, toDevice, false);
    detail::ContextPtr cr(cairo_create(target));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return;
    if (clip) {
        if (clip->isEmpty() || !detail::finiteRect(*clip)) return;
        cairo_rectangle(cr.get(), clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr.get());
    }
    impl_->drawer.paintContent(pass, cr.get());
}

void Renderer::renderStage(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice,
                           bool targetHoldsLastFrame) {
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const WindowFrame& f = drawWindowFrame(stage, cairo_image_surface_get_width(target),
                                           cairo_image_surface_get_height(target), toDevice);
    if (!f.pixels) {
        impl_->frames.renderFresh(stage, target, toDevice);
        cairo_surface_flush(target);
        return;
    }
    // The kept frame, or only what changed of it.
    detail::WindowFrames::copy(f, target, targetHoldsLastFrame);
}

const WindowFrame& Renderer::drawWindowFrame(const Stage& stage, int width, int height, const Matrix& toDevice) {
    return impl_->frames.draw(stage, width, height, toDevice);
}

std::shared_ptr<BitmapData> Renderer::snapshot(const Stage& stage) {
    auto side = [](double v) { return std::isfinite(v) ? int(std::clamp(std::floor(v), 0.0, 1e6)) : 0; };
    int w = side(stage.stageWidth()), h = side(stage.stageHeight());
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    if (!bmp->empty()) {
        impl_->frames.renderFresh(stage, bmp->surface(), {});
        bmp->markDirty();
    }
    return bmp;
}

void Renderer::endFrame() {
    impl_->sprites.endFrame();
    impl_->kept.endFrame();
    TextPainter::shared().trim();
    // A frame that built the next screen or made kept rasters has done its
    // share of one-off work already.
    const bool busy = prepareRequested_ || stats_.cacheMisses != missesAtFrameEnd_;
    prepareRequested_ = false;
    missesAtFrameEnd_ = stats_.cacheMisses;
    impl_->prewarm.run(TextPainter::shared(), prepareBudgetMs_, busy);
}

void Renderer::prepareTexts(const DisplayObject& root) {
    impl_->prewarm.add(root);
    prepareRequested_ = true;
}

std::size_t Renderer::pendingPreparations() const { return impl_->prewarm.pending(); }

}  // namespace engine::render
