#include "engine/render/WindowFrames.hpp"

#include <algorithm>

#include "engine/display/Stage.hpp"
#include "engine/render/Measure.hpp"

namespace engine::render::detail {

namespace {

void paintStageColour(const Stage& stage, cairo_t* cr) {
    std::uint32_t c = stage.color;
    cairo_save(cr);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void WindowFrames::renderFresh(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice) {
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    Pass pass = makePass(stage, toDevice, false);
    ContextPtr cr(cairo_create(target));
    paintStageColour(stage, cr.get());
    if (usable(toDevice)) drawer_.paintContent(pass, cr.get());
}

const WindowFrame& WindowFrames::draw(const Stage& stage, int width, int height, const Matrix& toDevice) {
    WindowFrame& out = last_;
    out.damage.clear();
    out.whole = false;
    ++out.serial;
    PixelBox frameBox{0, 0, std::max(width, 0), std::max(height, 0)};
    FrameMemory& fm = memory_;
    if (frameBox.empty()) {
        fm = FrameMemory{};
        out.pixels = nullptr;
        return out;
    }
    Pass pass = makePass(stage, toDevice, usable(toDevice));
    // A frame makes at most an eighth of its pixels of kept rasters.
    kept_.beginWindowFrame(std::int64_t(frameBox.width()) * frameBox.height() / 8);
    auto paint = [&](cairo_t* cr) {
        paintStageColour(stage, cr);
        if (usable(toDevice)) drawer_.paintContent(pass, cr);
    };
    PieceList pieces;
    bool unbounded = false;
    if (pass.retain)
        for (auto& child : stage.children()) collectPieces(pass, sprites_, *child, toDevice, 1.0, pieces, unbounded);
    std::uint64_t setting = mixMatrix(mix(mix(mix(0x5E7, stage.color), frameBox.width()), frameBox.height()), toDevice);
    setting = mix(setting, graphicsOf(stage) ? graphicsOf(stage)->version() : 0);

    bool whole = !pass.retain || !fm.pixels || fm.stage.lock().get() != &stage || fm.setting != setting || unbounded ||
                 cairo_image_surface_get_width(fm.pixels.get()) != frameBox.width() ||
                 cairo_image_surface_get_height(fm.pixels.get()) != frameBox.height();
    PieceMap now;
    std::vector<PixelBox> damage = comparePieces(pieces, fm.pieces, now, whole);

    if (whole) {
        ++stats_.wholeFrames;
        if (!fm.pixels || cairo_image_surface_get_width(fm.pixels.get()) != frameBox.width() ||
            cairo_image_surface_get_height(fm.pixels.get()) != frameBox.height())
            fm.pixels = makeOffscreen(frameBox);
        if (!fm.pixels) {
            fm = FrameMemory{};
            out.pixels = nullptr;
            return out;
        }
        ContextPtr cr(cairo_create(fm.pixels.get()));
        paint(cr.get());
        out.whole = true;
        out.damage.push_back({0, 0, frameBox.width(), frameBox.height()});
    } else if (damage.empty()) {
        ++stats_.unchangedFrames;
    } else {
        ++stats_.partialFrames;
        ContextPtr cr(cairo_create(fm.pixels.get()));
        for (const PixelBox& b : joinBoxes(std::move(damage))) {
            PixelBox c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, frameBox.x1), std::min(b.y1, frameBox.y1)};
            if (c.empty()) continue;
            out.damage.push_back({c.x0, c.y0, c.width(), c.height()});
            // One box at a time: under a clip of several boxes Cairo
            // rasterises edges differently from an unclipped drawing.
            cairo_save(cr.get());
            cairo_rectangle(cr.get(), c.x0, c.y0, c.width(), c.height());
            cairo_clip(cr.get());
            drawer_.cullTo(&c);
            paint(cr.get());
            drawer_.cullTo(nullptr);
            cairo_restore(cr.get());
        }
    }
    fm.stage = stage.weak_from_this();
    fm.setting = pass.retain ? setting : 0;  // a frame drawn without its pieces is never built on
    fm.pieces = std::move(now);
    cairo_surface_flush(fm.pixels.get());
    out.pixels = fm.pixels.get();
    return out;
}

void WindowFrames::copy(const WindowFrame& f, cairo_surface_t* target, bool targetHoldsLastFrame) {
    ContextPtr out(cairo_create(target));
    cairo_set_operator(out.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(out.get(), f.pixels, 0, 0);
    if (!targetHoldsLastFrame || f.whole) {
        cairo_paint(out.get());
    } else if (!f.damage.empty()) {
        for (const PixelRect& r : f.damage) cairo_rectangle(out.get(), r.x, r.y, r.width, r.height);
        cairo_fill(out.get());
    }
    out.reset();
    cairo_surface_flush(target);
}

}  // namespace engine::render::detail
