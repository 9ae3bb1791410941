#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/render/Blur.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/TextFieldLook.hpp"
#include "engine/render/VectorPainter.hpp"

namespace engine::render {

namespace {

// Group surfaces larger than this on a side are not cached.
constexpr int kMaxCacheSide = 4096;
// Rasters kept for steady objects of window frames, in bytes.
constexpr std::size_t kMaxKeptBytes = std::size_t(256) << 20;
// Larger drawings are drawn afresh each frame rather than kept.
constexpr std::int64_t kMaxKeptPixels = 1 << 20;
// Containers and whole frames may be kept up to this size (a 1080p frame fits).
constexpr std::int64_t kMaxKeptFramePixels = std::int64_t(2048) * 1152;
// Frames a kept raster survives without being drawn.
constexpr std::uint64_t kKeepFrames = 48;

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;

// Whole device pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

Rect intersect(const Rect& a, const Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

Rect pad(const Rect& r, double px, double py) {
    if (r.isEmpty()) return r;
    return {r.x - px, r.y - py, r.width + 2 * px, r.height + 2 * py};
}

PixelBox pixelBox(const Rect& r) {
    if (r.isEmpty() || !finiteRect(r)) return {};
    auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e8, 1e8))); };
    auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e8, 1e8))); };
    return {lo(r.x), lo(r.y), hi(r.right()), hi(r.bottom())};
}

bool usable(const Matrix& m) {
    double det = m.determinant();
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

Matrix localToParent(const DisplayObject& o) {
    Matrix m = o.transformMatrix();
    if (o.scrollRect) return Matrix::translation(-o.scrollRect->x, -o.scrollRect->y).then(m);
    return m;
}

const Graphics* graphicsOf(const DisplayObject& o) {
    return o.ownGraphics();
}

// Local bounds of everything a drawing can touch: every path point (curve
// controls included) widened by the largest reach of its line.
Rect drawingBounds(const Graphics& g) {
    Rect out;
    for (const GraphicsItem& item : g.items()) {
        bool line = item.line.enabled && std::isfinite(item.line.thickness);
        if (item.path.empty() || (!item.fill.enabled && !line)) continue;
        double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
        auto add = [&](Point p) {
            l = std::min(l, p.x); t = std::min(t, p.y); r = std::max(r, p.x); b = std::max(b, p.y);
        };
        for (const PathCommand& c : item.path) {
            int n = c.op == PathCommand::Op::Close ? 0 : c.op == PathCommand::Op::QuadTo ? 2 : c.op == PathCommand::Op::CubicTo ? 3 : 1;
            for (int i = 0; i < n; ++i) add(c.p[i]);
        }
        if (!(r >= l && b >= t)) continue;
        double reach = 0;
        if (line) {
            double half = std::max(item.line.thickness, 0.0) / 2;
            double joinFactor = item.line.joints == JointStyle::Miter ? std::max(1.0, item.line.miterLimit) : 1.0;
            double capFactor = item.line.caps == CapStyle::Square ? M_SQRT2 : 1.0;
            reach = half * std::max(joinFactor, capFactor);
        }
        // Rect::united drops empty rectangles, so a flat line keeps a hair of size.
        out = out.united({l - reach, t - reach, r - l + 2 * reach + 1e-6, b - t + 2 * reach + 1e-6});
    }
    return out;
}

// The pixels a text field's glyphs cover, in its own coordinates.
Rect textInk(const TextField& tf) {
    Rect ink = TextPainter::shared().inkBounds(tf.text(), textLook(tf));
    return {ink.x + kTextGutter, ink.y + kTextGutter, ink.width, ink.height};
}

// Everything a text field can touch: its box and its glyphs' ink.
Rect textBounds(const TextField& tf) {
    Rect box{0, 0, tf.boxWidth(), tf.boxHeight()};
    return box.united(textInk(tf));
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t mixDouble(std::uint64_t h, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return mix(h, bits);
}
std::uint64_t mixMatrix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mixDouble(h, v);
    return h;
}

// Everything that decides how a text field's glyphs look.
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

cairo_operator_t operatorOf(BlendMode m) {
    switch (m) {
        case BlendMode::Alpha: return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::Erase: return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Add: return CAIRO_OPERATOR_ADD;
        case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Normal:
        case BlendMode::Layer: break;
    }
    return CAIRO_OPERATOR_OVER;
}

// Composites a kept raster (in device coordinates) moved by whole pixels.
void paintRaster(cairo_t* cr, cairo_surface_t* raster, int dx, int dy) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, raster, dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Device-space clip of a context.
Rect clipExtents(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A transparent group surface covering a box of device pixels; drawing into it
// uses the same device coordinates as the target it will be composited onto.
SurfacePtr makeOffscreen(const PixelBox& box) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width(), box.height()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_set_device_offset(s.get(), -box.x0, -box.y0);
    return s;
}

}  // namespace

struct Renderer::Impl {
    // What a kept raster holds: an object's own drawing (leaf content), its
    // whole body as a group, or the coverage of its mask.
    enum class Slot : std::uint8_t { Content, Body, Mask };
    struct Key {
        const DisplayObject* object;
        Slot slot;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.object) * 31 + std::size_t(k.slot);
        }
    };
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

    // State of one drawContent call.
    struct Pass {
        const DisplayObject* root = nullptr;
        Matrix toDevice;
        double blurScale = 1;
        std::unordered_set<const DisplayObject*> masks;
        // Window frames keep rasters of steady objects; drawing into a
        // bitmap draws everything afresh (except cacheAsBitmap objects).
        bool retain = false;
    };

    // Where drawing goes and how.
    struct Target {
        cairo_t* cr;
        double alpha;
        bool maskMode;
    };

    // What the last window frame drew, piece by piece: an object's own
    // drawing, or a whole subtree that is drawn as one (groups, scroll
    // rectangles). A piece that changed, appeared or went away damages the
    // device box it covered and the one it covers now; only damaged pixels
    // are drawn again.
    struct Piece {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t signature = 0;
        PixelBox box;
    };
    struct FrameMemory {
        SurfacePtr pixels;  // the last frame
        std::weak_ptr<const DisplayObject> stage;
        std::uint64_t setting = 0;  // stage colour, size, device matrix
        std::unordered_map<Key, Piece, KeyHash> pieces;
    };

    Renderer& owner;
    SpriteCache sprites;
    FrameMemory memory;
    WindowFrame lastWindowFrame;
    int making = 0;                   // depth of kept rasters being made
    int offscreenDepth = 0;           // depth of other offscreens being drawn (groups, masks, sprites)
    bool cullToClip = false;          // drawing a window frame box by box ...
    PixelBox frameClip;               // ... and this is the box
    double nsPerPixel = 0;            // compositing cost, measured once
    std::int64_t madePixels = 0;      // pixels of kept rasters made this window frame
    std::int64_t makeBudget = 0;      // ... and how many it may make (an eighth of the frame)
    std::unordered_map<Key, Kept, KeyHash> kept;
    std::size_t keptBytes = 0;
    std::size_t insertsSinceSweep = 0;
    std::uint64_t frame = 2;  // so that "the previous frame" of the first one is never matched

    explicit Impl(Renderer& r) : owner(r) {}

    static void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) {
        if (o.mask) out.insert(o.mask.get());
        if (auto* c = o.asContainer())
            for (auto& child : c->children()) collectMasks(*child, out);
    }

    // Content matrix (content coordinates -> device) of an object anywhere,
    // as seen from the root of the pass.
    static Matrix contentToDevice(const Pass& pass, const DisplayObject& o) {
        Matrix m = localToParent(o);
        for (const DisplayObject* p = o.parent(); p; p = p->parent()) {
            if (p == pass.root) return m.then(pass.toDevice);
            m = m.then(localToParent(*p));
        }
        if (&o == pass.root) return pass.toDevice;
        // Not below the root: place it through the common stage space.
        return o.concatenatedMatrix().then(pass.root->concatenatedMatrix().inverted()).then(pass.toDevice);
    }

    // Device bounds of what drawing the object would touch (its own
    // transform applied by the caller through contentM).
    Rect deviceBounds(const Pass& pass, const DisplayObject& o, const Matrix& contentM, bool maskMode, int depth = 0) {
        Rect own;
        if (const Graphics* g = graphicsOf(o)) own = drawingBounds(*g);
        else if (auto* tf = o.asTextField()) own = textBounds(*tf);
        else if (auto* bm = o.asBitmap()) own = bm->contentBounds(false);
        // One device pixel for antialiasing (and for hairlines).
        Rect r = pad(contentM.applyRect(own), 1.5, 1.5);
        if (auto* c = o.asContainer()) {
            for (auto& child : c->children()) {
                if (!child->visible() || (!maskMode && pass.masks.count(child.get()))) continue;
                Matrix cm = localToParent(*child).then(contentM);
                if (!usable(cm)) continue;
                r = r.united(deviceBounds(pass, *child, cm, maskMode, depth + 1));
            }
        }
        if (o.scrollRect) r = intersect(r, pad(contentM.applyRect(*o.scrollRect), 1, 1));
        if (maskMode) return r;
        for (const BlurFilter& f : o.filters)
            r = pad(r, blurPadding(f.blurX * pass.blurScale, f.quality), blurPadding(f.blurY * pass.blurScale, f.quality));
        if (o.mask && o.mask.get() != &o && depth < 32) {
            Matrix mm = contentToDevice(pass, *o.mask);
            r = usable(mm) ? intersect(r, deviceBounds(pass, *o.mask, mm, true, depth + 1)) : Rect{};
        }
        return r;
    }

    // How a cacheAsSprite object is drawn in a window frame: the shared sprite
    // of its look at its scale bucket, its origin on the whole pixel nearest
    // to where it is.
    struct SpritePlan {
        SpriteCache::Key key;
        double scaleX = 1, scaleY = 1;
        std::vector<BlurFilter> blurs;  // the filters in device pixels, bucketed
        PixelBox box;                    // around the origin
        int x = 0, y = 0;                // where the origin goes
    };

    static bool spriteable(const DisplayObject& o, const Matrix& m) {
        return o.cacheAsSprite && !o.mask && !o.scrollRect &&
               (o.blendMode == BlendMode::Normal || o.blendMode == BlendMode::Layer) && m.b == 0 && m.c == 0 &&
               m.a > 0 && m.d > 0 && std::fabs(m.tx) < 1e7 && std::fabs(m.ty) < 1e7;
    }

    // Identity-free hash of everything that draws the object's content: two
    // particles of the same look hash the same.
    std::uint64_t look(const Pass& pass, const DisplayObject& o, std::uint64_t h, bool top, int depth) {
        if (!top) {
            h = mixMatrix(h, o.transformMatrix());
            h = mixDouble(h, o.alpha());
            h = mix(mix(mix(h, o.visible()), std::uint64_t(o.blendMode)), pass.masks.count(&o));
            for (const BlurFilter& f : o.filters) h = mix(mixDouble(mixDouble(h, f.blurX), f.blurY), f.quality);
            if (o.mask) h = signature(pass, *o.mask, mix(h, reinterpret_cast<std::uintptr_t>(o.mask.get())), false, depth + 1);
            if (o.scrollRect) h = mixDouble(mixDouble(mixDouble(mixDouble(h, o.scrollRect->x), o.scrollRect->y),
                                                      o.scrollRect->width), o.scrollRect->height);
        }
        if (const Graphics* g = graphicsOf(o)) h = mix(h, sprites.graphicsLook(*g));
        if (auto* tf = o.asTextField()) h = textSignature(h, *tf);
        if (auto* bm = o.asBitmap()) {
            h = mix(h, reinterpret_cast<std::uintptr_t>(bm->bitmapData.get()));
            h = mix(mix(h, bm->bitmapData ? bm->bitmapData->version() : 0), bm->smoothing);
        }
        if (auto* c = o.asContainer()) {
            h = mix(h, c->children().size());
            if (depth < 64)
                for (auto& child : c->children()) h = look(pass, *child, h, false, depth + 1);
        }
        return h;
    }

    SpritePlan planSprite(const Pass& pass, const DisplayObject& o, const Matrix& m) {
        SpritePlan p;
        p.key.scaleX = SpriteCache::scaleBucket(m.a);
        p.key.scaleY = SpriteCache::scaleBucket(m.d);
        p.scaleX = SpriteCache::bucketScale(p.key.scaleX);
        p.scaleY = SpriteCache::bucketScale(p.key.scaleY);
        std::uint64_t h = look(pass, o, 0x5B, true, 0);
        double fx = 0, fy = 0;
        for (const BlurFilter& f : o.filters) {
            BlurFilter d{SpriteCache::bucketBlur(f.blurX * pass.blurScale), SpriteCache::bucketBlur(f.blurY * pass.blurScale),
                         f.quality};
            h = mix(mixDouble(mixDouble(h, d.blurX), d.blurY), d.quality);
            fx += blurPadding(d.blurX, d.quality);
            fy += blurPadding(d.blurY, d.quality);
            p.blurs.push_back(d);
        }
        p.key.look = h;
        Matrix at{p.scaleX, 0, 0, p.scaleY, 0, 0};
        Rect bounds = deviceBounds(pass, o, at, true);
        p.box = pixelBox(pad(bounds, fx + 1, fy + 1));
        p.x = int(std::lround(m.tx));
        p.y = int(std::lround(m.ty));
        return p;
    }

    // Draws the object from its sprite; false when it has none (too large,
    // the cache full): the caller draws it as usual.
    bool drawSprite(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a) {
        SpritePlan p = planSprite(pass, o, m);
        const SpriteCache::Sprite* sprite =
            sprites.get(p.key, p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](cairo_surface_t* s) {
                OffscreenScope scope(offscreenDepth);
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
        ++owner.stats_.spritesDrawn;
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

    // Draws an object below the root: decides whether it needs a group.
    void drawNode(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& parentContentM) {
        if (!t.maskMode && pass.masks.count(&o)) return;
        if (!o.visible()) return;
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
        bool group = mode != BlendMode::Normal || !o.filters.empty() || o.mask || o.cacheAsBitmap;
        if (!group) {
            if (pass.retain && o.asContainer() && !o.asContainer()->children().empty()) drawContainerKept(pass, t, o, m, a);
            else drawBody(pass, {t.cr, a, false}, o, m);
            return;
        }
        drawGroup(pass, t, o, m, std::max(a, 0.0), mode);
    }

    // A steady container comes from one kept raster of its whole subtree
    // (drawn with the alpha it shows at). Subtrees that mix with what lies
    // beneath them are always drawn in place.
    void drawContainerKept(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a) {
        bool backdrop = false;
        std::uint64_t sig = mixDouble(signature(pass, o, 0xC0, true, 0, &backdrop), a);
        PixelBox full = backdrop ? PixelBox{} : pixelBox(deviceBounds(pass, o, m, false));
        if (outsideClip(full)) return;
        if (full.empty() || full.width() > kMaxCacheSide || full.height() > kMaxCacheSide ||
            std::int64_t(full.width()) * full.height() > kMaxKeptFramePixels) {
            drawBody(pass, {t.cr, a, false}, o, m);
            return;
        }
        int dx = 0, dy = 0;
        SurfacePtr fresh;
        cairo_surface_t* raster = retained(Slot::Body, o, sig, m, full, false, dx, dy, fresh,
                                           [&](cairo_surface_t* s, const PixelBox* band) {
                                               ContextPtr cr(cairo_create(s));
                                               clipToBand(cr.get(), band);
                                               drawBody(pass, {cr.get(), a, false}, o, m);
                                           }, t.cr);
        if (!raster) {
            timedInPlace(Slot::Body, o, [&] { drawBody(pass, {t.cr, a, false}, o, m); });
            return;
        }
        paintRaster(t.cr, raster, dx, dy);
    }

    // The object's own content and its children, without its group effects.
    void drawBody(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m) {
        ++owner.stats_.objectsDrawn;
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
        if (pass.retain && !t.maskMode) drawOwnKept(t, o, m);
        else drawOwn(t, o, m);
        if (auto* c = o.asContainer()) {
            // A child may be removed by nobody while we draw (no game code runs
            // here), so iterating the live list is safe.
            for (auto& child : c->children()) drawNode(pass, t, *child, m);
        }
        if (clipped) cairo_restore(t.cr);
    }

    // Own drawing of a steady vector shape or text comes from a kept raster
    // (made with the alpha it is drawn with, so compositing it adds nothing).
    void drawOwnKept(const Target& t, const DisplayObject& o, const Matrix& m) {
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
        if (full.empty() || full.width() > kMaxCacheSide || full.height() > kMaxCacheSide ||
            std::int64_t(full.width()) * full.height() > kMaxKeptPixels) {
            drawOwn(t, o, m);
            return;
        }
        int dx = 0, dy = 0;
        SurfacePtr fresh;
        cairo_surface_t* raster = retained(Slot::Content, o, sig, m, full, false, dx, dy, fresh,
                                           [&](cairo_surface_t* s, const PixelBox* band) {
                                               ContextPtr cr(cairo_create(s));
                                               clipToBand(cr.get(), band);
                                               drawOwn({cr.get(), t.alpha, false}, o, m);
                                           }, t.cr);
        if (!raster) {
            timedInPlace(Slot::Content, o, [&] { drawOwn(t, o, m); });
            return;
        }
        paintRaster(t.cr, raster, dx, dy);
    }

    void drawOwn(const Target& t, const DisplayObject& o, const Matrix& m) {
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

    // Signature of everything in a subtree that changes its pixels, seen from
    // the subtree's own content space.
    // *backdrop (when given) is set when something in the subtree, outside
    // any group of its own, mixes with what lies beneath the subtree (Alpha,
    // Erase, Multiply, Add, Screen): such a subtree cannot be drawn apart.
    std::uint64_t signature(const Pass& pass, const DisplayObject& o, std::uint64_t h, bool top, int depth = 0,
                            bool* backdrop = nullptr) {
        h = mix(h, reinterpret_cast<std::uintptr_t>(&o));
        bool isolates = o.blendMode != BlendMode::Normal || !o.filters.empty() || o.mask || o.cacheAsBitmap;
        if (!top && backdrop && o.blendMode != BlendMode::Normal && o.blendMode != BlendMode::Layer) *backdrop = true;
        bool* inner = top || !isolates ? backdrop : nullptr;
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
            h = mix(h, c->children().size());
            for (auto& child : c->children()) h = signature(pass, *child, h, false, depth, inner);
        }
        return h;
    }

    // Draws the object's body (with its filters) into a group surface over box.
    void paintBody(const Pass& pass, const DisplayObject& o, const Matrix& m, cairo_surface_t* s, const PixelBox& box) {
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

    // Matrices that draw the same pixels up to a shift by whole pixels.
    static bool sameUpToWholePixels(const Matrix& was, const Matrix& now, int& dx, int& dy) {
        if (was.a != now.a || was.b != now.b || was.c != now.c || was.d != now.d) return false;
        double mx = now.tx - was.tx, my = now.ty - was.ty;
        double rx = std::round(mx), ry = std::round(my);
        if (std::fabs(mx - rx) > 1e-9 || std::fabs(my - ry) > 1e-9 || std::fabs(rx) > 1e8 || std::fabs(ry) > 1e8)
            return false;
        dx = int(rx);
        dy = int(ry);
        return true;
    }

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
    template <class Paint>
    cairo_surface_t* retained(Slot slot, const DisplayObject& o, std::uint64_t sig, const Matrix& m, const PixelBox& full,
                              bool always, int& dx, int& dy, SurfacePtr& fresh, Paint&& paint,
                              cairo_t* costedOn = nullptr) {
        dx = dy = 0;
        std::shared_ptr<const DisplayObject> self = o.weak_from_this().lock();
        auto makeSurface = [&]() -> SurfacePtr {
            SurfacePtr s = makeOffscreen(full);
            if (s) {
                ++owner.stats_.offscreens;
                ++making;
                paint(s.get(), nullptr);
                --making;
            }
            return s;
        };
        // Rows [from, from + count) of a raster made band by band.
        auto paintRows = [&](cairo_surface_t* s, int from, int count) {
            PixelBox band{full.x0, full.y0 + from, full.x1, full.y0 + std::min(from + count, full.height())};
            ++making;
            paint(s, &band);
            --making;
            madePixels += std::int64_t(band.width()) * band.height();
        };
        // Rows of a raster this frame may still make.
        auto bandRows = [&]() -> int {
            std::int64_t rows = (makeBudget - madePixels) / std::max(full.width(), 1);
            if (rows < 8) rows = madePixels == 0 ? 8 : 0;
            return int(std::min<std::int64_t>(rows, full.height()));
        };
        if (!self) {
            if (!always) return nullptr;
            fresh = makeSurface();
            return fresh.get();
        }
        Key key{&o, slot};
        auto it = kept.find(key);
        bool match = false;
        if (it != kept.end()) {
            Kept& k = it->second;
            match = k.owner.lock().get() == &o && k.signature == sig && sameUpToWholePixels(k.matrix, m, dx, dy);
            if (match && k.surface && k.rowsDone >= full.height()) {
                k.lastFrame = frame;
                ++owner.stats_.cacheHits;
                return k.surface.get();
            }
            if (match && k.surface && dx == 0 && dy == 0 && making == 0) {
                // Being made band by band while it stays where it is; drawn
                // in place until the last band is in.
                k.lastFrame = frame;
                if (int rows = bandRows(); rows > 0) {
                    paintRows(k.surface.get(), k.rowsDone, rows);
                    k.rowsDone += rows;
                }
                if (k.rowsDone < full.height()) return nullptr;
                ++owner.stats_.cacheHits;
                return k.surface.get();
            }
            if (k.surface && k.rowsDone < full.height()) {
                // Changed or moved before it was finished: start again later.
                keptBytes -= k.bytes;
                k.surface.reset();
                k.bytes = 0;
                match = false;
            }
        }
        // Drawn the same way in the previous frame (not only earlier in this
        // one, in another damaged box).
        bool steady = match && it->second.lastFrame + 1 == frame;
        std::size_t bytes = std::size_t(full.width()) * std::size_t(full.height()) * 4;
        bool affordable = always || keptBytes + bytes <= kMaxKeptBytes;
        // Inside a raster being made, pieces are drawn in place: the outer
        // raster stands in for them from now on, and making both would draw
        // them twice. Making rasters costs a drawing and a composite, so a
        // frame makes only so many pixels of them; the rest are drawn in
        // place and made in the following frames.
        // A raster larger than what is left of the budget is made band by
        // band over the following frames when it can be (shapes, texts and
        // containers; groups are blurred and masked as a whole).
        std::int64_t pixels = std::int64_t(full.width()) * full.height();
        bool banded = costedOn && madePixels + pixels > makeBudget;
        bool inBudget = always || madePixels == 0 || madePixels + pixels <= makeBudget || (banded && bandRows() > 0);
        if (!always && making > 0) return nullptr;
        bool cheaper = false;
        if (steady && costedOn && it->second.drawNs >= 0) {
            PixelBox seen = pixelBox(intersect(clipExtents(costedOn), {double(full.x0), double(full.y0),
                                                                      double(full.width()), double(full.height())}));
            double composite = 1000 + double(std::max<std::int64_t>(0, std::int64_t(seen.width()) * seen.height())) *
                                          compositeNsPerPixel();
            cheaper = it->second.drawNs < composite;
        }
        if (!always && (!steady || !affordable || !inBudget || cheaper)) {
            // Drawn directly this time; remembered as drawn (with what
            // drawing it cost, until it is measured again).
            Kept& k = kept[key];
            if (k.surface) keptBytes -= k.bytes;
            double cost = k.drawNs;
            k = Kept{self, sig, m, nullptr, 0, frame};
            k.drawNs = cost;
            dx = dy = 0;
            return nullptr;
        }
        ++owner.stats_.cacheMisses;
        dx = dy = 0;
        SurfacePtr s;
        int rowsDone = full.height();
        if (banded) {
            s = makeOffscreen(full);
            if (!s) return nullptr;
            ++owner.stats_.offscreens;
            rowsDone = bandRows();
            paintRows(s.get(), 0, rowsDone);
        } else {
            madePixels += pixels;
            s = makeSurface();
            if (!s) return nullptr;
        }
        Kept& k = kept[key];
        if (k.surface) keptBytes -= k.bytes;
        double cost = k.drawNs;
        k = Kept{self, sig, m, std::move(s), bytes, frame};
        k.drawNs = cost;
        k.rowsDone = rowsDone;
        keptBytes += bytes;
        if (++insertsSinceSweep > 256) sweepDead();
        return rowsDone >= full.height() ? k.surface.get() : nullptr;
    }

    // Whether something covering `box` lies wholly outside the damaged box
    // being drawn straight into the window frame (and can be skipped). Inside
    // any offscreen nothing is skipped: a raster covers its whole object, a
    // blurred group reaches beyond the box.
    bool outsideClip(const PixelBox& box) const {
        if (!cullToClip || making > 0 || offscreenDepth > 0 || box.empty()) return false;
        return box.x1 <= frameClip.x0 || box.x0 >= frameClip.x1 || box.y1 <= frameClip.y0 || box.y0 >= frameClip.y1;
    }
    struct OffscreenScope {
        int& depth;
        explicit OffscreenScope(int& d) : depth(++d) {}
        ~OffscreenScope() { --depth; }
    };

    static void clipToBand(cairo_t* cr, const PixelBox* band) {
        if (!band) return;
        cairo_rectangle(cr, band->x0, band->y0, band->width(), band->height());
        cairo_clip(cr);
    }

    // Draws something in place and notes what it cost, for retained().
    template <class Draw>
    void timedInPlace(Slot slot, const DisplayObject& o, Draw&& draw) {
        auto t0 = std::chrono::steady_clock::now();
        draw();
        double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        auto it = kept.find(Key{&o, slot});
        if (it != kept.end() && !it->second.surface) it->second.drawNs = ns;
    }

    // What compositing one pixel of a kept raster costs on this machine,
    // measured once.
    double compositeNsPerPixel() {
        if (nsPerPixel > 0) return nsPerPixel;
        const int side = 256;
        SurfacePtr src(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        SurfacePtr dst(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        {
            ContextPtr cr(cairo_create(src.get()));
            cairo_set_source_rgba(cr.get(), 0.8, 0.4, 0.2, 0.7);
            cairo_arc(cr.get(), side / 2.0, side / 2.0, side / 2.5, 0, 2 * M_PI);
            cairo_fill(cr.get());
        }
        ContextPtr cr(cairo_create(dst.get()));
        double best = INFINITY;
        for (int i = 0; i < 4; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            cairo_set_source_surface(cr.get(), src.get(), 0, 0);
            cairo_paint(cr.get());
            cairo_surface_flush(dst.get());
            best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        nsPerPixel = std::clamp(best / (side * side), 0.05, 20.0);
        return nsPerPixel;
    }

    void drop(std::unordered_map<Key, Kept, KeyHash>::iterator& it) {
        if (it->second.surface) keptBytes -= it->second.bytes;
        it = kept.erase(it);
    }

    void sweepDead() {
        insertsSinceSweep = 0;
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.owner.expired()) drop(it);
            else ++it;
        }
    }

    // Ends a window frame: what has not been drawn for a while (or is gone)
    // is let go. Rasters below a kept container are not drawn while the
    // container's raster stands in for them, so they wait a little.
    void endFrame() {
        sprites.endFrame();
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.owner.expired() || it->second.lastFrame + kKeepFrames < frame) drop(it);
            else ++it;
        }
        ++frame;
    }

    void drawGroup(const Pass& pass, const Target& t, const DisplayObject& o, const Matrix& m, double a, BlendMode mode) {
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
        bool keepable = full.width() <= kMaxCacheSide && full.height() <= kMaxCacheSide;
        bool always = o.cacheAsBitmap && keepable;
        bool tryKeep = always || (pass.retain && keepable);
        SurfacePtr fresh;
        cairo_surface_t* body = nullptr;
        int dx = 0, dy = 0;
        if (tryKeep) {
            std::uint64_t sig = signature(pass, o, 0x1234567, true);
            body = retained(Slot::Body, o, sig, m, full, always, dx, dy, fresh,
                            [&](cairo_surface_t* s, const PixelBox*) { paintBody(pass, o, m, s, full); });
        }
        if (!body) {
            fresh = makeOffscreen(box);
            if (!fresh) return;
            ++owner.stats_.offscreens;
            OffscreenScope scope(offscreenDepth);
            paintBody(pass, o, m, fresh.get(), box);
            body = fresh.get();
        }

        SurfacePtr freshMask;
        cairo_surface_t* maskSurface = nullptr;
        int mdx = 0, mdy = 0;
        if (o.mask && o.mask.get() != &o) {
            Matrix mm = contentToDevice(pass, *o.mask);
            auto paintMask = [&](cairo_surface_t* s, const PixelBox* = nullptr) {
                OffscreenScope scope(offscreenDepth);
                ContextPtr mcr(cairo_create(s));
                if (usable(mm)) drawBody(pass, {mcr.get(), 1.0, true}, *o.mask, mm);
            };
            if (pass.retain && keepable) {
                // The mask's coverage over the whole object, kept while the
                // mask is steady.
                std::uint64_t msig = signature(pass, *o.mask, 0x7654321, true);
                PixelBox maskFull = pixelBox(intersect(bounds, deviceBounds(pass, *o.mask, mm, true)));
                if (!maskFull.empty())
                    maskSurface = retained(Slot::Mask, *o.mask, msig, mm, maskFull, false, mdx, mdy, freshMask, paintMask);
                else
                    return;  // the mask covers nothing of the object
            }
            if (!maskSurface) {
                freshMask = makeOffscreen(box);
                if (!freshMask) return;
                ++owner.stats_.offscreens;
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

    static void clearClip(cairo_t* cr) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    Pass makePass(const DisplayObject& root, const Matrix& toDevice, bool retain) {
        Pass pass;
        pass.root = &root;
        pass.toDevice = toDevice;
        pass.blurScale = std::sqrt(std::fabs(toDevice.determinant()));
        pass.retain = retain;
        collectMasks(root, pass.masks);
        return pass;
    }

    void paintContent(const Pass& pass, cairo_t* cr) {
        Target t{cr, 1.0, false};
        drawOwn(t, *pass.root, pass.toDevice);
        if (auto* c = pass.root->asContainer())
            for (auto& child : c->children()) drawNode(pass, t, *child, pass.toDevice);
    }

    void drawContent(cairo_surface_t* target, const DisplayObject& root, const Matrix& toDevice,
                     std::optional<Rect> clip) {
        if (!target || !usable(toDevice)) return;
        Pass pass = makePass(root, toDevice, false);
        ContextPtr cr(cairo_create(target));
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return;
        if (clip) {
            if (clip->isEmpty() || !finiteRect(*clip)) return;
            cairo_rectangle(cr.get(), clip->x, clip->y, clip->width, clip->height);
            cairo_clip(cr.get());
        }
        paintContent(pass, cr.get());
    }

    static void paintStageColour(const Stage& stage, cairo_t* cr) {
        std::uint32_t c = stage.color;
        cairo_save(cr);
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // The pieces of the frame in drawing order, mirroring drawNode: what is
    // not drawn is not a piece. *unbounded is set when something changes
    // pixels beyond its own box (Alpha outside any group clears the frame).
    void collectPieces(const Pass& pass, const DisplayObject& o, const Matrix& parentContentM, double alpha,
                       std::vector<std::pair<Key, Piece>>& out, bool& unbounded) {
        if (pass.masks.count(&o) || !o.visible()) return;
        Matrix m = localToParent(o).then(parentContentM);
        if (!usable(m)) return;
        double a = alpha * std::clamp(o.alpha(), 0.0, 1.0);
        if (!(a > 0) && o.blendMode != BlendMode::Alpha) return;
        std::uint64_t order = out.size();
        if (spriteable(o, m)) {
            SpritePlan p = planSprite(pass, o, m);
            std::uint64_t sig = mix(mix(mix(mix(p.key.look, std::uint64_t(p.key.scaleX)), std::uint64_t(p.key.scaleY)), order), 0x5B);
            sig = mixDouble(mix(mix(sig, std::uint64_t(p.x)), std::uint64_t(p.y)), a);
            PixelBox box{p.box.x0 + p.x, p.box.y0 + p.y, p.box.x1 + p.x, p.box.y1 + p.y};
            out.push_back({Key{&o, Slot::Body}, Piece{o.weak_from_this(), sig, box}});
            return;
        }
        bool group = o.blendMode != BlendMode::Normal || !o.filters.empty() || o.mask || o.cacheAsBitmap;
        if (group || o.scrollRect) {
            if (o.blendMode == BlendMode::Alpha) unbounded = true;
            std::uint64_t sig = signature(pass, o, 0xA11, true);
            sig = mixMatrix(mixDouble(mix(mix(sig, std::uint64_t(o.blendMode)), order), a), m);
            if (o.mask) sig = mixMatrix(sig, contentToDevice(pass, *o.mask));
            out.push_back({Key{&o, Slot::Body}, Piece{o.weak_from_this(), sig, pixelBox(deviceBounds(pass, o, m, false))}});
            return;
        }
        Rect own;
        std::uint64_t sig = 0x0E;
        if (const Graphics* g = graphicsOf(o)) {
            if (!g->items().empty()) {
                own = drawingBounds(*g);
                sig = mix(mix(sig, g->version()), g->items().size());
            }
        } else if (auto* tf = o.asTextField()) {
            if (!tf->text().empty()) {
                own = textBounds(*tf);
                sig = textSignature(sig, *tf);
            }
        } else if (auto* bm = o.asBitmap()) {
            if (bm->bitmapData && !bm->bitmapData->empty()) {
                own = bm->contentBounds(false);
                sig = mix(mix(mix(sig, reinterpret_cast<std::uintptr_t>(bm->bitmapData.get())), bm->bitmapData->version()),
                          bm->smoothing);
            }
        }
        if (!own.isEmpty()) {
            sig = mixMatrix(mixDouble(mix(sig, order), a), m);
            out.push_back({Key{&o, Slot::Content}, Piece{o.weak_from_this(), sig, pixelBox(pad(m.applyRect(own), 1.5, 1.5))}});
        }
        if (auto* c = o.asContainer())
            for (auto& child : c->children()) collectPieces(pass, *child, m, a, out, unbounded);
    }

    // Boxes joined while joining saves drawing; many boxes become one.
    static std::vector<PixelBox> joinBoxes(std::vector<PixelBox> boxes) {
        auto area = [](const PixelBox& b) { return std::int64_t(b.width()) * b.height(); };
        auto join = [](const PixelBox& a, const PixelBox& b) {
            return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        };
        // Many small changes (a particle shower) are cheaper as one box: the
        // pairwise joining below restarts after each merge and would grow with
        // the cube of the box count.
        if (boxes.size() > 128) {
            PixelBox all = boxes[0];
            for (auto& b : boxes) all = join(all, b);
            return {all};
        }
        for (bool joined = true; joined && boxes.size() > 1;) {
            joined = false;
            for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
                for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                    PixelBox u = join(boxes[i], boxes[j]);
                    if (area(u) <= area(boxes[i]) + area(boxes[j])) {
                        boxes[i] = u;
                        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                        joined = true;
                    }
                }
        }
        if (boxes.size() > 64) {
            PixelBox all = boxes[0];
            for (auto& b : boxes) all = join(all, b);
            boxes = {all};
        }
        return boxes;
    }

    // A frame drawn from scratch straight into target: the stage colour, then
    // the content (screenshots; nothing kept is used but cacheAsBitmap rasters).
    void renderFresh(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice) {
        if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
        Pass pass = makePass(stage, toDevice, false);
        ContextPtr cr(cairo_create(target));
        paintStageColour(stage, cr.get());
        if (usable(toDevice)) paintContent(pass, cr.get());
    }

    // A window frame of width x height device pixels into the kept frame:
    // only what changed since the previous one is drawn again, over it.
    const WindowFrame& windowFrame(const Stage& stage, int width, int height, const Matrix& toDevice) {
        WindowFrame& out = lastWindowFrame;
        out.damage.clear();
        out.whole = false;
        ++out.serial;
        PixelBox frameBox{0, 0, std::max(width, 0), std::max(height, 0)};
        FrameMemory& fm = memory;
        if (frameBox.empty()) {
            fm = FrameMemory{};
            out.pixels = nullptr;
            return out;
        }
        Pass pass = makePass(stage, toDevice, usable(toDevice));
        madePixels = 0;
        makeBudget = std::int64_t(frameBox.width()) * frameBox.height() / 8;
        auto paint = [&](cairo_t* cr) {
            paintStageColour(stage, cr);
            if (usable(toDevice)) paintContent(pass, cr);
        };
        std::vector<std::pair<Key, Piece>> pieces;
        bool unbounded = false;
        if (pass.retain)
            for (auto& child : stage.children()) collectPieces(pass, *child, toDevice, 1.0, pieces, unbounded);
        std::uint64_t setting = mixMatrix(mix(mix(mix(0x5E7, stage.color), frameBox.width()), frameBox.height()), toDevice);
        setting = mix(setting, graphicsOf(stage) ? graphicsOf(stage)->version() : 0);

        bool whole = !pass.retain || !fm.pixels || fm.stage.lock().get() != &stage || fm.setting != setting ||
                     unbounded || cairo_image_surface_get_width(fm.pixels.get()) != frameBox.width() ||
                     cairo_image_surface_get_height(fm.pixels.get()) != frameBox.height();
        std::vector<PixelBox> damage;
        std::unordered_map<Key, Piece, KeyHash> now;
        now.reserve(pieces.size());
        for (auto& [key, piece] : pieces) {
            if (!whole) {
                auto it = fm.pieces.find(key);
                bool same = it != fm.pieces.end() && it->second.signature == piece.signature &&
                            it->second.owner.lock().get() == key.object;
                if (!same) {
                    if (!piece.box.empty()) damage.push_back(piece.box);
                    if (it != fm.pieces.end() && !it->second.box.empty()) damage.push_back(it->second.box);
                }
                if (it != fm.pieces.end()) fm.pieces.erase(it);
            }
            now.emplace(key, std::move(piece));
        }
        if (!whole)
            for (auto& [key, gone] : fm.pieces)
                if (!gone.box.empty()) damage.push_back(gone.box);

        if (whole) {
            ++owner.stats_.wholeFrames;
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
            ++owner.stats_.unchangedFrames;
        } else {
            ++owner.stats_.partialFrames;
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
                cullToClip = true;
                frameClip = c;
                paint(cr.get());
                cullToClip = false;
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
};
Renderer::Renderer() : impl_(std::make_unique<Impl>(*this)) {}
Renderer::~Renderer() = default;

Renderer& Renderer::shared() {
    static Renderer r;
    return r;
}

void Renderer::drawContent(cairo_surface_t* target, const DisplayObject& root, const Matrix& toDevice,
                           std::optional<Rect> clip) {
    impl_->drawContent(target, root, toDevice, clip);
}

void Renderer::renderStage(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice,
                           bool targetHoldsLastFrame) {
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const WindowFrame& f = drawWindowFrame(stage, cairo_image_surface_get_width(target),
                                           cairo_image_surface_get_height(target), toDevice);
    if (!f.pixels) {
        impl_->renderFresh(stage, target, toDevice);
        cairo_surface_flush(target);
        return;
    }
    // The kept frame, or only what changed of it.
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

const WindowFrame& Renderer::drawWindowFrame(const Stage& stage, int width, int height, const Matrix& toDevice) {
    return impl_->windowFrame(stage, width, height, toDevice);
}

std::shared_ptr<BitmapData> Renderer::snapshot(const Stage& stage) {
    auto side = [](double v) { return std::isfinite(v) ? int(std::clamp(std::floor(v), 0.0, 1e6)) : 0; };
    int w = side(stage.stageWidth()), h = side(stage.stageHeight());
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    if (!bmp->empty()) {
        impl_->renderFresh(stage, bmp->surface(), {});
        bmp->markDirty();
    }
    return bmp;
}

void Renderer::endFrame() {
    impl_->endFrame();
    TextPainter::shared().trim();
}

}  // namespace engine::render
