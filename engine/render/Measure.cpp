/*
 * Works out, without drawing, how far an object tree reaches on the device and a hash of what
 * decides its look. makePass runs first, because deviceBounds and signature both look masks up in
 * the Pass it fills. deviceBounds then carries a content matrix down the tree, unites children
 * into their parent and adjusts for scroll rectangles, blurs and masks. signature folds values
 * into one running hash, so the order of its steps is part of the result.
 */
#include "engine/render/Measure.hpp"

#include <cmath>
#include <string>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/render/Blur.hpp"
#include "engine/render/TextFieldLook.hpp"

namespace engine::render::detail {

namespace {

void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) {
    if (o.mask) out.insert(o.mask.get());
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) collectMasks(*child, out);
}

}  // namespace

Pass makePass(const DisplayObject& root, const Matrix& toDevice, bool retain) {
    Pass pass;
    pass.root = &root;
    pass.toDevice = toDevice;
    // One blur scale for both axes, from the area scale: scaling 2 by 2 has determinant 4 and
    // gives 2, and so does scaling 4 by 1. Without fabs a mirrored matrix would give NaN.
    pass.blurScale = std::sqrt(std::fabs(toDevice.determinant()));
    pass.retain = retain;
    collectMasks(root, pass.masks);
    return pass;
}

Matrix contentToDevice(const Pass& pass, const DisplayObject& o) {
    Matrix m = localToParent(o);
    for (const DisplayObject* p = o.parent(); p; p = p->parent()) {
        if (p == pass.root) return m.then(pass.toDevice);
        m = m.then(localToParent(*p));
    }
    // The loop starts at the parent, so the root itself never matches there. Its own transform
    // gives way to toDevice, as it does for its descendants.
    if (&o == pass.root) return pass.toDevice;
    // Not below the root: place it through the common stage space.
    return o.concatenatedMatrix().then(pass.root->concatenatedMatrix().inverted()).then(pass.toDevice);
}

Rect drawingBounds(const Graphics& g) {
    Rect out;
    for (const GraphicsItem& item : g.items()) {
        bool line = item.line.enabled && std::isfinite(item.line.thickness);
        if (item.path.empty() || (!item.fill.enabled && !line)) continue;
        double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
        auto add = [&](Point p) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        };
        for (const PathCommand& c : item.path) {
            int n = c.op == PathCommand::Op::Close     ? 0
                    : c.op == PathCommand::Op::QuadTo  ? 2
                    : c.op == PathCommand::Op::CubicTo ? 3
                                                       : 1;
            for (int i = 0; i < n; ++i) add(c.p[i]);
        }
        if (!(r >= l && b >= t)) continue;
        double reach = 0;
        if (line) {
            double half = std::max(item.line.thickness, 0.0) / 2;
            // Joins and caps can reach past half the thickness, and the larger counts: at
            // thickness 10, a miter limit of 3 gives 5 * 3 = 15, square caps alone about 5 * 1.414
            // = 7.07.
            double joinFactor = item.line.joints == JointStyle::Miter ? std::max(1.0, item.line.miterLimit) : 1.0;
            double capFactor = item.line.caps == CapStyle::Square ? M_SQRT2 : 1.0;
            reach = half * std::max(joinFactor, capFactor);
        }
        // Rect::united drops empty rectangles, so a flat line keeps a hair of size.
        out = out.united({l - reach, t - reach, r - l + 2 * reach + 1e-6, b - t + 2 * reach + 1e-6});
    }
    return out;
}

Rect textInk(const TextField& tf) {
    Rect ink = TextPainter::shared().inkBounds(tf.text(), textLook(tf));
    return {ink.x + kTextGutter, ink.y + kTextGutter, ink.width, ink.height};
}

Rect textBounds(const TextField& tf) {
    Rect box{0, 0, tf.boxWidth(), tf.boxHeight()};
    return box.united(textInk(tf));
}

std::uint64_t textSignature(std::uint64_t h, const TextField& tf) {
    const TextFormat& f = tf.format();
    h = mix(h, tf.version());
    h = mix(h, std::hash<std::string>{}(tf.text()));
    h = mix(h, std::hash<std::string>{}(f.font));
    h = mixDouble(h, f.size);
    h = mix(mix(mix(h, f.color), std::uint64_t(f.align)), f.bold);
    h = mixDouble(mixDouble(h, tf.boxWidth()), tf.boxHeight());
    return mix(mix(h, tf.wordWrap), tf.multiline);
}

Rect deviceBounds(const Pass& pass, const DisplayObject& o, const Matrix& contentM, bool maskMode, int depth) {
    Rect own;
    if (const Graphics* g = graphicsOf(o)) own = drawingBounds(*g);
    else if (auto* tf = o.asTextField()) own = textBounds(*tf);
    else if (auto* bm = o.asBitmap()) own = bm->contentBounds(false);
    // One device pixel for antialiasing (and for hairlines).
    Rect r = pad(contentM.applyRect(own), 1.5, 1.5);
    if (auto* c = o.asContainer()) {
        for (auto& child : c->children()) {
            // Objects serving as masks add nothing to ordinary bounds, but inside a mask's own
            // subtree (maskMode) they count like the others.
            if (!child->visible() || (!maskMode && pass.masks.count(child.get()))) continue;
            Matrix cm = localToParent(*child).then(contentM);
            if (!usable(cm)) continue;
            r = r.united(deviceBounds(pass, *child, cm, maskMode, depth + 1));
        }
    }
    if (o.scrollRect) r = intersect(r, pad(contentM.applyRect(*o.scrollRect), 1, 1));
    // A mask's own filters and mask do not shape its bounds, which also ends the recursion when
    // two objects mask each other.
    if (maskMode) return r;
    for (const BlurFilter& f : o.filters)
        r = pad(r, blurPadding(f.blurX * pass.blurScale, f.quality), blurPadding(f.blurY * pass.blurScale, f.quality));
    // From depth 32 on the mask no longer narrows the result, so the bounds may come out too large
    // but not too small.
    if (o.mask && o.mask.get() != &o && depth < 32) {
        Matrix mm = contentToDevice(pass, *o.mask);
        r = usable(mm) ? intersect(r, deviceBounds(pass, *o.mask, mm, true, depth + 1)) : Rect{};
    }
    return r;
}

std::uint64_t signature(const Pass& pass, const DisplayObject& o, std::uint64_t h, bool top, int depth,
                        bool* backdrop) {
    h = mix(h, reinterpret_cast<std::uintptr_t>(&o));
    if (!top && backdrop && o.blendMode != BlendMode::Normal && o.blendMode != BlendMode::Layer) *backdrop = true;
    // Blending inside an isolated child stays within that child's group, so the flag is not handed
    // further down. The top's own isolation does not stop it.
    bool* inner = top || !isolates(o) ? backdrop : nullptr;
    // The top's own transform, alpha and blend mode stay out of the hash, while the same change on
    // a child alters it.
    if (!top) {
        h = mixMatrix(h, o.transformMatrix());
        h = mixDouble(h, o.alpha());
        h = mix(h, o.visible());
        h = mix(h, std::uint64_t(o.blendMode));
        h = mix(h, o.cacheAsBitmap);
        h = mix(h, pass.masks.count(&o));
    }
    if (o.scrollRect) {
        h = mixDouble(mixDouble(h, o.scrollRect->x), o.scrollRect->y);
        h = mixDouble(mixDouble(h, o.scrollRect->width), o.scrollRect->height);
    }
    for (const BlurFilter& f : o.filters) h = mix(mixDouble(mixDouble(h, f.blurX), f.blurY), f.quality);
    if (o.mask) {
        h = mix(h, reinterpret_cast<std::uintptr_t>(o.mask.get()));
        // Here depth grows only from object to mask, not from parent to child, so deeply nested
        // containers do not use it up. The limit ends the recursion when two objects mask each
        // other; past it only the mask's address counts.
        if (depth < 32) {
            h = signature(pass, *o.mask, h, false, depth + 1);
            // Where the mask sits relative to the object.
            h = mixMatrix(h, o.mask->concatenatedMatrix().then(o.concatenatedMatrix().inverted()));
        }
    }
    if (const Graphics* g = graphicsOf(o)) h = mix(mix(h, g->version()), g->items().size());
    if (auto* tf = o.asTextField()) h = textSignature(h, *tf);
    if (auto* bm = o.asBitmap()) {
        h = mix(h, reinterpret_cast<std::uintptr_t>(bm->bitmapData.get()));
        h = mix(h, bm->bitmapData ? bm->bitmapData->version() : 0);
        h = mix(h, bm->smoothing);
    }
    if (auto* c = o.asContainer()) {
        // The count tells A holding B holding C from A holding both B and C, which visit the same
        // objects in the same order.
        h = mix(h, c->children().size());
        for (auto& child : c->children()) h = signature(pass, *child, h, false, depth, inner);
    }
    return h;
}

}  // namespace engine::render::detail
