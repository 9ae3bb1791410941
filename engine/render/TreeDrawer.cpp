#include "engine/render/TreeDrawer.hpp"

#include <algorithm>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/render/Blur.hpp"
#include "engine/render/Measure.hpp"
#include "engine/render/SpritePlan.hpp"
#include "engine/render/TextFieldLook.hpp"
#include "engine/render/VectorPainter.hpp"

namespace engine::render::detail {

namespace {

void clipToBand(cairo_t* cr, const PixelBox* band) {
    if (!band) return;
    cairo_rectangle(cr, band->x0, band->y0, band->width(), band->height());
    cairo_clip(cr);
}

}  // namespace

// Draws something steady of a window frame (draw(cr) draws it onto cr) from
// its kept raster; in place, timed, while it has none.
template <class Draw>
void TreeDrawer::drawKept(Slot slot, const DisplayObject& o, std::uint64_t sig, const Matrix& m, const PixelBox& full,
                          cairo_t* onto, Draw&& draw) {
    int dx = 0, dy = 0;
    SurfacePtr fresh;
    cairo_surface_t* raster = kept_.retained(
        slot, o, sig, m, full, false, dx, dy, fresh,
        [&](cairo_surface_t* s, const PixelBox* band) {
            ContextPtr cr(cairo_create(s));
            clipToBand(cr.get(), band);
            draw(cr.get());
        },
        onto);
    if (!raster) {
        kept_.timedInPlace(slot, o, [&] { draw(onto); });
        return;
    }
    paintRaster(onto, raster, dx, dy);
}

void TreeDrawer::paintContent(const Pass& pass, cairo_t* cr, Layer layer) {
    layer_ = pass.veil ? layer : Layer::All;
    veilPassed_ = false;
    occluderPassed_ = pass.occluder == nullptr;
    Target t{cr, 1.0, false};
    if (layer_ != Layer::AboveVeil && occluderPassed_) drawOwn(t, *pass.root, pass.toDevice);
    if (auto* c = pass.root->asContainer())
        for (auto& child : c->children()) drawNode(pass, t, *child, pass.toDevice);
}

// Draws an object below the root: decides whether it needs a group.
void TreeDrawer::drawNode(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& parentContentM) {
    if (!t.maskMode && pass.masks.count(&o)) return;
    if (!o.visible()) return;
    // Beneath a veil everything after it is left out; above it everything
    // before it, but for the containers holding it.
    if (layer_ == Layer::BelowVeil && veilPassed_) return;
    if (layer_ == Layer::AboveVeil && !veilPassed_ && &o != pass.veil && !pass.veilHolders.count(&o)) return;
    // Beneath an occluder nothing shows.
    if (!occluderPassed_ && !t.maskMode) {
        if (&o == pass.occluder) occluderPassed_ = true;
        else if (!pass.occluderHolders.count(&o)) return;
    }
    Matrix m = localToParent(o).then(parentContentM);
    if (!usable(m)) return;
    if (t.maskMode) {
        drawBody(pass, t, o, m);
        return;
    }
    double a = t.alpha * std::clamp(o.alpha(), 0.0, 1.0);
    BlendMode mode = o.blendMode;
    if (!(a > 0) && mode != BlendMode::Alpha) return;
    if (pass.retain && spriteable(o, m) && drawSprite(pass, t, o, m, a)) return;
    if (!isolates(o)) {
        bool holdsVeil = pass.veil && pass.veilHolders.count(&o);
        bool holdsOccluder = !occluderPassed_ && pass.occluderHolders.count(&o);
        if (pass.retain && o.asContainer() && !o.asContainer()->children().empty() && !holdsVeil && !holdsOccluder)
            drawContainerKept(pass, t, o, m, a);
        else drawBody(pass, {t.cr, a, false}, o, m);
        return;
    }
    drawGroup(pass, t, o, m, std::max(a, 0.0), mode);
}

// Draws the object from its sprite; false when it has none (too large,
// the cache full): the caller draws it as usual.
bool TreeDrawer::drawSprite(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a) {
    SpritePlan p = planSprite(pass, sprites_, o, m);
    const SpriteCache::Sprite* sprite = sprites_.get(
        p.key, p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](cairo_surface_t* s) {
            OffscreenScope scope(offscreenDepth_);
            {
                ContextPtr cr(cairo_create(s));
                drawBody(pass, {cr.get(), 1.0, false}, o, Matrix{p.scaleX, 0, 0, p.scaleY, 0, 0});
            }
            for (const BlurFilter& f : p.blurs) {
                cairo_surface_flush(s);
                boxBlur(cairo_image_surface_get_data(s), p.box.width(), p.box.height(),
                        cairo_image_surface_get_stride(s), f.blurX, f.blurY, f.quality);
                cairo_surface_mark_dirty(s);
            }
        });
    if (!sprite) return false;
    ++stats_.spritesDrawn;
    cairo_t* cr = t.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, sprite->surface, p.x, p.y);
    cairo_rectangle(cr, p.x + sprite->x0, p.y + sprite->y0, sprite->x1 - sprite->x0, sprite->y1 - sprite->y0);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
    return true;
}

// A steady container comes from one kept raster of its whole subtree
// (drawn with the alpha it shows at). Subtrees that mix with what lies
// beneath them are always drawn in place.
void TreeDrawer::drawContainerKept(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m,
                                   double a) {
    bool backdrop = false;
    std::uint64_t sig = mixDouble(signature(pass, o, 0xC0, true, 0, &backdrop), a);
    PixelBox full = backdrop ? PixelBox{} : pixelBox(deviceBounds(pass, o, m, false));
    if (outsideClip(full)) return;
    if (!KeptRasters::keepable(full, KeptRasters::MAX_KEPT_FRAME_PIXELS)) {
        drawBody(pass, {t.cr, a, false}, o, m);
        return;
    }
    drawKept(Slot::Body, o, sig, m, full, t.cr, [&](cairo_t* cr) { drawBody(pass, {cr, a, false}, o, m); });
}

// The object's own content and its children, without its group effects.
void TreeDrawer::drawBody(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m) {
    ++stats_.objectsDrawn;
    bool clipped = false;
    if (o.scrollRect) {
        const Rect& sr = *o.scrollRect;
        if (sr.isEmpty()) return;
        cairo_save(t.cr);
        setMatrix(t.cr, m);
        cairo_rectangle(t.cr, sr.x, sr.y, sr.width, sr.height);
        cairo_identity_matrix(t.cr);
        cairo_clip(t.cr);
        clipped = true;
    }
    if (&o == pass.veil && !t.maskMode) {
        veilPassed_ = true;  // laid over the frame by whoever shows it
    } else if (layer_ == Layer::AboveVeil && !veilPassed_) {
        // a holder's own drawing lies beneath the veil
    } else if (!occluderPassed_) {
        // ... or beneath the occluder
    } else if (pass.retain && !t.maskMode) {
        drawOwnKept(t, o, m);
    } else {
        drawOwn(t, o, m);
    }
    if (auto* c = o.asContainer()) {
        // A child may be removed by nobody while we draw (no game code runs
        // here), so iterating the live list is safe.
        for (auto& child : c->children()) drawNode(pass, t, *child, m);
    }
    if (clipped) cairo_restore(t.cr);
}

// Own drawing of a steady vector shape or text comes from a kept raster
// (made with the alpha it is drawn with, so compositing it adds nothing).
void TreeDrawer::drawOwnKept(const Target& t, const DisplayObject& o, const Matrix& m) {
    std::uint64_t sig = 0x51;
    Rect own;
    if (const Graphics* g = graphicsOf(o)) {
        if (g->items().empty()) return;
        own = drawingBounds(*g);
        sig = mix(mix(sig, g->version()), g->items().size());
    } else if (auto* tf = o.asTextField()) {
        if (tf->text().empty()) return;
        own = textInk(*tf);
        sig = textSignature(sig, *tf);
    } else {
        drawOwn(t, o, m);
        return;
    }
    sig = mixDouble(sig, t.alpha);
    PixelBox full = pixelBox(pad(m.applyRect(own), 1.5, 1.5));
    if (outsideClip(full)) return;
    if (!KeptRasters::keepable(full, KeptRasters::MAX_KEPT_PIXELS)) {
        drawOwn(t, o, m);
        return;
    }
    drawKept(Slot::Content, o, sig, m, full, t.cr, [&](cairo_t* cr) { drawOwn({cr, t.alpha, false}, o, m); });
}

void TreeDrawer::drawOwn(const Target& t, const DisplayObject& o, const Matrix& m) {
    if (const Graphics* g = graphicsOf(o)) {
        if (g->items().empty()) return;
        setMatrix(t.cr, m);
        cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
        paintGraphics(t.cr, *g, {t.alpha, t.maskMode});
    } else if (auto* tf = o.asTextField()) {
        if (tf->text().empty()) return;
        setMatrix(t.cr, m);
        cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
        TextPainter::shared().draw(t.cr, tf->text(), textLook(*tf), kTextGutter, kTextGutter, t.alpha, t.maskMode);
    } else if (auto* bm = o.asBitmap()) {
        if (!bm->bitmapData || bm->bitmapData->empty()) return;
        setMatrix(t.cr, m);
        cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(t.cr, bm->bitmapData->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(t.cr), bm->smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        // Outside its pixels the pattern is transparent, so painting
        // changes nothing there.
        cairo_paint_with_alpha(t.cr, t.maskMode ? 1.0 : t.alpha);
    }
}

// Draws the object's body (with its filters) into a group surface over box.
void TreeDrawer::paintBody(const Pass& pass, const DisplayObject& o, const Matrix& m, cairo_surface_t* s,
                           const PixelBox& box) {
    {
        ContextPtr cr(cairo_create(s));
        drawBody(pass, {cr.get(), 1.0, false}, o, m);
    }
    for (const BlurFilter& f : o.filters) {
        cairo_surface_flush(s);
        boxBlur(cairo_image_surface_get_data(s), box.width(), box.height(), cairo_image_surface_get_stride(s),
                f.blurX * pass.blurScale, f.blurY * pass.blurScale, f.quality);
        cairo_surface_mark_dirty(s);
    }
}

// Whether something covering `box` lies wholly outside the damaged box
// being drawn straight into the window frame (and can be skipped). Inside
// any offscreen nothing is skipped: a raster covers its whole object, a
// blurred group reaches beyond the box.
bool TreeDrawer::outsideClip(const PixelBox& box) const {
    if (!cullToClip_ || kept_.making() || offscreenDepth_ > 0 || box.empty()) return false;
    return box.x1 <= frameClip_.x0 || box.x0 >= frameClip_.x1 || box.y1 <= frameClip_.y0 || box.y0 >= frameClip_.y1;
}

void TreeDrawer::drawGroup(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a,
                           BlendMode mode) {
    Rect bounds = deviceBounds(pass, o, m, false);
    Rect clip = clipExtents(t.cr);
    double fx = 0, fy = 0;
    for (const BlurFilter& f : o.filters) {
        fx += blurPadding(f.blurX * pass.blurScale, f.quality);
        fy += blurPadding(f.blurY * pass.blurScale, f.quality);
    }
    // Pixels just outside the clip still blur into it. Two more pixels
    // keep every visible pixel off the group's border, where Cairo's
    // coverage of a shape cut by the surface edge differs slightly.
    PixelBox box = pixelBox(intersect(bounds, pad(clip, fx + 2, fy + 2)));
    if (box.empty()) {
        if (mode == BlendMode::Alpha) clearClip(t.cr);
        return;
    }
    PixelBox full = pixelBox(bounds);
    bool keepable = full.width() <= KeptRasters::MAX_CACHE_SIDE && full.height() <= KeptRasters::MAX_CACHE_SIDE;
    bool always = o.cacheAsBitmap && keepable;
    bool tryKeep = always || (pass.retain && keepable);
    SurfacePtr fresh;
    cairo_surface_t* body = nullptr;
    int dx = 0, dy = 0;
    if (tryKeep) {
        std::uint64_t sig = signature(pass, o, 0x1234567, true);
        body = kept_.retained(Slot::Body, o, sig, m, full, always, dx, dy, fresh,
                              [&](cairo_surface_t* s, const PixelBox*) { paintBody(pass, o, m, s, full); });
    }
    if (!body) {
        fresh = makeOffscreen(box);
        if (!fresh) return;
        ++stats_.offscreens;
        OffscreenScope scope(offscreenDepth_);
        paintBody(pass, o, m, fresh.get(), box);
        body = fresh.get();
    }

    SurfacePtr freshMask;
    cairo_surface_t* maskSurface = nullptr;
    int mdx = 0, mdy = 0;
    if (o.mask && o.mask.get() != &o) {
        Matrix mm = contentToDevice(pass, *o.mask);
        auto paintMask = [&](cairo_surface_t* s, const PixelBox* = nullptr) {
            OffscreenScope scope(offscreenDepth_);
            ContextPtr mcr(cairo_create(s));
            if (usable(mm)) drawBody(pass, {mcr.get(), 1.0, true}, *o.mask, mm);
        };
        if (pass.retain && keepable) {
            // The mask's coverage over the whole object, kept while the
            // mask is steady.
            std::uint64_t msig = signature(pass, *o.mask, 0x7654321, true);
            PixelBox maskFull = pixelBox(intersect(bounds, deviceBounds(pass, *o.mask, mm, true)));
            if (!maskFull.empty())
                maskSurface = kept_.retained(Slot::Mask, *o.mask, msig, mm, maskFull, false, mdx, mdy, freshMask,
                                             paintMask);
            else return;  // the mask covers nothing of the object
        }
        if (!maskSurface) {
            freshMask = makeOffscreen(box);
            if (!freshMask) return;
            ++stats_.offscreens;
            paintMask(freshMask.get());
            maskSurface = freshMask.get();
            mdx = mdy = 0;
        }
    }

    cairo_t* cr = t.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (maskSurface && a < 1) {
        // Mask first, then the alpha over the masked result; the group
        // covers only the object's box.
        // (Alpha clears everything outside the object, so it needs the
        // whole clip.)
        if (mode != BlendMode::Alpha) {
            cairo_rectangle(cr, box.x0, box.y0, box.width(), box.height());
            cairo_clip(cr);
        }
        cairo_push_group(cr);
        cairo_set_source_surface(cr, body, dx, dy);
        cairo_mask_surface(cr, maskSurface, mdx, mdy);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, operatorOf(mode));
        cairo_paint_with_alpha(cr, a);
    } else {
        cairo_set_operator(cr, operatorOf(mode));
        cairo_set_source_surface(cr, body, dx, dy);
        if (maskSurface) cairo_mask_surface(cr, maskSurface, mdx, mdy);
        else cairo_paint_with_alpha(cr, a);
    }
    cairo_restore(cr);
}

}  // namespace engine::render::detail
