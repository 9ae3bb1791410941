#include "engine/render/WindowFrames.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Stage.hpp"
#include "engine/render/Measure.hpp"
#include "engine/render/Veil.hpp"

namespace engine::render::detail {

namespace {

// The last occluder drawn whose core holds all of `box`, or null.
const Occluder* topOccluder(const std::vector<Occluder>& occluders, const PixelBox& box) {
    for (auto it = occluders.rbegin(); it != occluders.rend(); ++it)
        for (const PixelBox& core : it->core)
            if (!core.empty() && coversBox(core, box)) return &*it;
    return nullptr;
}

// Replaces the pixels within the current clip instead of blending, so nothing of an earlier frame
// shines through. The colour is 0xRRGGBB: 0xFF8000 becomes 1, 0.502, 0. Save and restore keep the
// SOURCE operator from leaking into the content drawn next.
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
    // A target that is not an image surface is left untouched.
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
    out.veil = {};
    out.patches.clear();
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
    auto paint = [&](cairo_t* cr, TreeDrawer::Layer layer) {
        paintStageColour(stage, cr);
        if (usable(toDevice)) drawer_.paintContent(pass, cr, layer);
    };
    PieceList pieces;
    bool unbounded = false;
    if (pass.retain)
        for (auto& child : stage.children()) collectPieces(pass, sprites_, *child, toDevice, 1.0, pieces, unbounded);

    // A veil is laid by whoever shows the frame: the kept pixels hold what
    // lies beneath it, so a fade redraws only what changes there. What lies
    // above it is drawn into patches over the veiled pixels.
    std::vector<PixelBox> above;
    if (pass.retain && !unbounded)
        if (std::optional<FoundVeil> found = findVeil(pass, pieces, frameBox, fm.veilOwner.lock().get())) {
            out.veil = found->veil;
            pass.veil = pieces[found->index].first.object;
            for (const DisplayObject* p = pass.veil->parent(); p && p != &stage; p = p->parent())
                pass.veilHolders.insert(p);
            for (std::size_t i = found->index + 1; i < pieces.size(); ++i)
                if (!pieces[i].second.box.empty()) above.push_back(pieces[i].second.box);
            pieces.erase(pieces.begin() + std::ptrdiff_t(found->index));
        }
    const TreeDrawer::Layer layer = out.veil ? TreeDrawer::Layer::BelowVeil : TreeDrawer::Layer::All;

    std::uint64_t setting = mixMatrix(mix(mix(mix(0x5E7, stage.color), frameBox.width()), frameBox.height()), toDevice);
    setting = mix(setting, graphicsOf(stage) ? graphicsOf(stage)->version() : 0);

    bool whole = !pass.retain || !fm.pixels || fm.stage.lock().get() != &stage || fm.setting != setting || unbounded ||
                 cairo_image_surface_get_width(fm.pixels.get()) != frameBox.width() ||
                 cairo_image_surface_get_height(fm.pixels.get()) != frameBox.height();

    // Before the pieces move into the frame's memory: the opaque shapes a
    // damaged box may be drawn from. Beneath a veil the frame is drawn in
    // layers; there nothing is left out. A whole frame has no damaged boxes.
    std::vector<Occluder> occluders;
    if (!whole && !out.veil)
        occluders = findOccluders(pass, pieces, frameBox, std::int64_t(frameBox.width()) * frameBox.height() / 32);

    PieceMap now;
    std::vector<PixelBox> damage = comparePieces(pieces, fm.pieces, now, whole);
    // A new veil, or none after one, changes the whole frame as it shows;
    // what lies above a veil leaves the kept pixels when one comes and goes
    // back into them when it goes.
    const bool veilChanged = !whole && out.veil != fm.veil;
    if (!whole && out.veil && !fm.veil) damage.insert(damage.end(), above.begin(), above.end());
    if (!whole && !out.veil && fm.veil)
        for (const KeptPatch& p : fm.patches) damage.push_back(p.box);

    if (whole) {
        ++stats_.wholeFrames;
        if (!fm.pixels || cairo_image_surface_get_width(fm.pixels.get()) != frameBox.width() ||
            cairo_image_surface_get_height(fm.pixels.get()) != frameBox.height())
            fm.pixels = makeOffscreen(frameBox);
        if (!fm.pixels) {
            fm = FrameMemory{};
            out.pixels = nullptr;
            out.veil = {};
            return out;
        }
        ContextPtr cr(cairo_create(fm.pixels.get()));
        paint(cr.get(), layer);
        out.whole = true;
        out.damage.push_back({0, 0, frameBox.width(), frameBox.height()});
    } else if (damage.empty() && !veilChanged) {
        ++stats_.unchangedFrames;
    } else {
        ++stats_.partialFrames;
        ContextPtr cr(cairo_create(fm.pixels.get()));
        for (const PixelBox& b : joinBoxes(std::move(damage))) {
            PixelBox c = clipTo(b, frameBox);
            if (c.empty()) continue;
            out.damage.push_back({c.x0, c.y0, c.width(), c.height()});
            // One box at a time: under a clip of several boxes Cairo
            // rasterises edges differently from an unclipped drawing.
            cairo_save(cr.get());
            cairo_rectangle(cr.get(), c.x0, c.y0, c.width(), c.height());
            cairo_clip(cr.get());
            drawer_.cullTo(&c);
            if (const Occluder* hides = topOccluder(occluders, c)) {
                pass.occluder = hides->object;
                for (const DisplayObject* p = hides->object->parent(); p && p != &stage; p = p->parent())
                    pass.occluderHolders.insert(p);
                drawer_.paintContent(pass, cr.get(), layer);
                pass.occluder = nullptr;
                pass.occluderHolders.clear();
            } else {
                paint(cr.get(), layer);
            }
            drawer_.cullTo(nullptr);
            cairo_restore(cr.get());
        }
        if (veilChanged) out.damage = {{0, 0, frameBox.width(), frameBox.height()}};
    }
    cairo_surface_flush(fm.pixels.get());

    // The patches: the veiled pixels with what lies above the veil drawn
    // over them, box by box; a patch nothing touched is kept.
    const std::vector<KeptPatch> lastPatches =
        makePatches(pass, out, out.veil ? std::move(above) : std::vector<PixelBox>{}, frameBox, !whole && !veilChanged);
    // Nothing beneath an opaque veil shows: of what changed, only what lies
    // where patches were or are reaches the screen.
    if (!whole && !veilChanged && (out.veil.argb >> 24) == 0xFF && !out.damage.empty()) {
        std::vector<PixelRect> shown;
        for (const PixelRect& d : out.damage)
            for (const std::vector<KeptPatch>* patches : {&lastPatches, &std::as_const(fm.patches)})
                for (const KeptPatch& p : *patches) {
                    PixelBox c = clipTo(p.box, {d.x, d.y, d.x + d.width, d.y + d.height});
                    if (!c.empty()) shown.push_back({c.x0, c.y0, c.width(), c.height()});
                }
        out.damage = std::move(shown);
    }
    fm.veil = out.veil;
    fm.veilOwner = out.veil ? pass.veil->weak_from_this() : std::weak_ptr<const DisplayObject>{};
    fm.stage = stage.weak_from_this();
    fm.setting = pass.retain ? setting : 0;  // a frame drawn without its pieces is never built on
    fm.pieces = std::move(now);
    out.pixels = fm.pixels.get();
    return out;
}

std::vector<WindowFrames::KeptPatch> WindowFrames::makePatches(const Pass& pass, WindowFrame& out,
                                                               std::vector<PixelBox> above, const PixelBox& frameBox,
                                                               bool keepUntouched) {
    FrameMemory& fm = memory_;
    // The old patches are moved out so that fm.patches can be refilled while their surfaces are
    // still there to be reused.
    std::vector<KeptPatch> last = std::move(fm.patches);
    fm.patches.clear();
    // Ends are exclusive: damage from x 10 with width 10 does not touch a box that starts at x 20.
    auto touched = [&](const PixelBox& c) {
        for (const PixelRect& d : out.damage)
            if (d.x < c.x1 && d.x + d.width > c.x0 && d.y < c.y1 && d.y + d.height > c.y0) return true;
        return false;
    };
    for (const PixelBox& b : joinBoxes(std::move(above))) {
        PixelBox c = clipTo(b, frameBox);
        if (c.empty()) continue;
        SurfacePtr patch;
        if (keepUntouched && !touched(c))
            for (KeptPatch& p : last)
                if (p.pixels && p.box == c) patch = std::move(p.pixels);
        if (!patch) {
            patch = makeOffscreen(c);
            if (!patch) continue;
            ContextPtr cr(cairo_create(patch.get()));
            // Three layers in order: the kept pixels replace whatever the new surface holds, the
            // veil is blended over them, then the content above the veil is drawn. The kept pixels
            // must be up to date by now.
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr.get(), fm.pixels.get(), 0, 0);
            cairo_paint(cr.get());
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
            cairo_set_source_rgba(cr.get(), out.veil.red, out.veil.green, out.veil.blue, out.veil.alpha);
            cairo_paint(cr.get());
            drawer_.cullTo(&c);
            if (usable(pass.toDevice)) drawer_.paintContent(pass, cr.get(), TreeDrawer::Layer::AboveVeil);
            drawer_.cullTo(nullptr);
            cr.reset();
            cairo_surface_flush(patch.get());
        }
        // The raw pointer is taken before the move on the next line, which hands the surface to
        // the memory that keeps it alive.
        out.patches.push_back({{c.x0, c.y0, c.width(), c.height()}, patch.get()});
        fm.patches.push_back({c, std::move(patch)});
    }
    return last;
}

void WindowFrames::copy(const WindowFrame& f, cairo_surface_t* target, bool targetHoldsLastFrame) {
    ContextPtr out(cairo_create(target));
    const bool all = !targetHoldsLastFrame || f.whole;
    // Also spares the target a needless veil and patches when nothing changed.
    if (!all && f.damage.empty()) return;
    if (!all) {
        // The clip covers all the boxes together and holds for the veil and patches below as well.
        for (const PixelRect& r : f.damage) cairo_rectangle(out.get(), r.x, r.y, r.width, r.height);
        cairo_clip(out.get());
    }
    // The bare pixels go back first within the clip. Blending the veil onto a target that already
    // shows it would deepen it with every copy.
    cairo_set_operator(out.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(out.get(), f.pixels, 0, 0);
    cairo_paint(out.get());
    if (f.veil) {
        cairo_set_operator(out.get(), CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(out.get(), f.veil.red, f.veil.green, f.veil.blue, f.veil.alpha);
        cairo_paint(out.get());
        // Patches already contain the veil, so they replace the pixels here; blending would not be
        // a plain copy of them.
        cairo_set_operator(out.get(), CAIRO_OPERATOR_SOURCE);
        for (const FramePatch& p : f.patches) {
            cairo_save(out.get());
            cairo_rectangle(out.get(), p.box.x, p.box.y, p.box.width, p.box.height);
            cairo_clip(out.get());
            // A patch keeps the frame's device coordinates (its device offset).
            cairo_set_source_surface(out.get(), p.pixels, 0, 0);
            cairo_paint(out.get());
            cairo_restore(out.get());
        }
    }
    // The context is released before the flush, so that the finished pixels can be read directly
    // from the surface.
    out.reset();
    cairo_surface_flush(target);
}

}  // namespace engine::render::detail
