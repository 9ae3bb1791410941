#include "engine/render/Veil.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Graphics.hpp"

namespace engine::render {

namespace {

// The vertices of a path that is one rectangle with straight edges along the
// axes, each corner once; nullopt for anything else (curves, more shapes,
// a rectangle walked twice, which the even-odd rule would leave empty).
std::optional<Rect> straightRectangle(const std::vector<PathCommand>& path) {
    std::vector<Point> pts;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathCommand& c = path[i];
        if (c.op == PathCommand::Op::MoveTo && i == 0) pts.push_back(c.p[0]);
        else if (c.op == PathCommand::Op::LineTo && i > 0) pts.push_back(c.p[0]);
        else if (c.op == PathCommand::Op::Close && i + 1 == path.size() && i > 0) break;
        else return std::nullopt;
    }
    if (pts.size() == 5 && pts[4].x == pts[0].x && pts[4].y == pts[0].y) pts.pop_back();
    if (pts.size() != 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point &p = pts[i], &q = pts[(i + 1) % 4];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        // Each edge runs along one axis and has length.
        if ((p.x == q.x) == (p.y == q.y)) return std::nullopt;
    }
    // Along the axes, four edges alternate direction; opposite corners
    // then differ in both coordinates.
    if (pts[0].x == pts[2].x || pts[0].y == pts[2].y || pts[1].x == pts[3].x || pts[1].y == pts[3].y)
        return std::nullopt;
    double x0 = std::min(pts[0].x, pts[2].x), x1 = std::max(pts[0].x, pts[2].x);
    double y0 = std::min(pts[0].y, pts[2].y), y1 = std::max(pts[0].y, pts[2].y);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The two arms of a rounded rectangle as drawRoundRect walks it (clockwise
// from the top edge: a line along each side, a curve in each corner), where
// its fill covers every point: the box inset by the corners across and down.
// Each curve lies in its corner's box (all four of its points do), so a point
// of an arm crosses exactly one side on its way out. nullopt for anything else.
std::optional<std::pair<Rect, Rect>> roundedRectangleArms(const std::vector<PathCommand>& path) {
    using Op = PathCommand::Op;
    static constexpr Op kWalk[] = {Op::MoveTo, Op::LineTo,  Op::CubicTo, Op::LineTo,  Op::CubicTo,
                                   Op::LineTo, Op::CubicTo, Op::LineTo,  Op::CubicTo, Op::Close};
    if (path.size() != std::size(kWalk)) return std::nullopt;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i].op != kWalk[i]) return std::nullopt;
    auto end = [&](std::size_t i) { return path[i].op == Op::CubicTo ? path[i].p[2] : path[i].p[0]; };
    const Point a0 = end(0), a1 = end(1), a2 = end(2), a3 = end(3), a4 = end(4), a5 = end(5), a6 = end(6), a7 = end(7),
                a8 = end(8);
    for (const Point& p : {a0, a1, a2, a3, a4, a5, a6, a7})
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    const double x0 = a6.x, y0 = a0.y, x1 = a2.x, y1 = a4.y;
    // Top, right, bottom and left sides along the box, each walked forward.
    if (a8.x != a0.x || a8.y != a0.y || a1.y != y0 || a3.x != x1 || a5.y != y1 || a7.x != x0) return std::nullopt;
    if (!(x0 <= a0.x && a0.x <= a1.x && a1.x <= x1 && x0 <= a5.x && a5.x <= a4.x && a4.x <= x1)) return std::nullopt;
    if (!(y0 <= a7.y && a7.y <= a6.y && a6.y <= y1 && y0 <= a2.y && a2.y <= a3.y && a3.y <= y1)) return std::nullopt;
    // Each corner's curve (its start, controls and end) inside the corner's box.
    const Rect corners[4] = {{a1.x, y0, x1 - a1.x, a2.y - y0},
                             {a4.x, a3.y, x1 - a4.x, y1 - a3.y},
                             {x0, a6.y, a5.x - x0, y1 - a6.y},
                             {x0, y0, a0.x - x0, a7.y - y0}};
    const std::size_t curves[4] = {2, 4, 6, 8};
    for (int k = 0; k < 4; ++k) {
        const Rect& c = corners[k];
        const std::size_t i = curves[k];
        for (const Point& p : {end(i - 1), path[i].p[0], path[i].p[1], path[i].p[2]})
            if (!(p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height)) return std::nullopt;
    }
    const double ax0 = std::max(a0.x, a5.x), ax1 = std::min(a1.x, a4.x);
    const double ay0 = std::max(a2.y, a7.y), ay1 = std::min(a3.y, a6.y);
    return std::pair{Rect{ax0, y0, ax1 - ax0, y1 - y0}, Rect{x0, ay0, x1 - x0, ay1 - ay0}};
}

bool straight(const Matrix& m) { return m.b == 0 && m.c == 0; }

// The whole pixels inside a device rectangle.
detail::PixelBox innerPixels(const Rect& r) {
    if (!detail::finiteRect(r) || r.width <= 0 || r.height <= 0) return {};
    // No pixel count beyond what the frame can hold.
    auto in = [](double v) { return std::clamp(v, -1e7, 1e7); };
    return {int(std::ceil(in(r.x))), int(std::ceil(in(r.y))), int(std::floor(in(r.x + r.width))),
            int(std::floor(in(r.y + r.height)))};
}

// Whether a device rectangle covers the frame box (to 1/256 of a pixel,
// where coverage rounds to the full 8 bits either way).
bool covers(const Rect& r, const detail::PixelBox& f) {
    constexpr double eps = 1.0 / 256;
    return detail::finiteRect(r) && r.x <= f.x0 + eps && r.y <= f.y0 + eps && r.x + r.width >= f.x1 - eps &&
           r.y + r.height >= f.y1 - eps;
}

// The word Cairo composites for a colour: painted over a transparent pixel,
// OVER leaves exactly the source.
std::uint32_t solidWord(double red, double green, double blue, double alpha) {
    // A fade asks for the same colour in frame after frame (a held veil) and
    // for one new one a frame at most.
    thread_local double last[4] = {-1, -1, -1, -1};
    thread_local std::uint32_t lastWord = 0;
    if (last[0] == red && last[1] == green && last[2] == blue && last[3] == alpha) return lastWord;
    std::uint32_t px = 0;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&px),
                                                             CAIRO_FORMAT_ARGB32, 1, 1, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    last[0] = red, last[1] = green, last[2] = blue, last[3] = alpha;
    lastWord = px;
    return px;
}

}  // namespace

// OVER with a solid source s over a row of pixels, rounded as Cairo's
// rasteriser rounds it: each channel d * ia / 255 to nearest (ia = 255 minus
// the source's alpha), plus the source's channel. Premultiplied, so no sum
// passes 255.
void veilRow(const std::uint32_t* from, std::uint32_t* to, int n, std::uint32_t s, std::uint32_t ia) {
    int x = 0;
#if defined(__SSE2__)
    // Eight channels at a time in 16 bits: t = d * ia + 128, then
    // (t * 257) >> 16, which is (t + (t >> 8)) >> 8 for every t here.
    const __m128i zero = _mm_setzero_si128();
    const __m128i mul = _mm_set1_epi16(short(ia));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i k257 = _mm_set1_epi16(0x0101);
    const __m128i src = _mm_set1_epi32(int(s));
    for (; x + 4 <= n; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
        lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(lo, mul), half), k257);
        hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(hi, mul), half), k257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; x < n; ++x) {
        std::uint32_t d = from[x];
        std::uint32_t rb = (d & 0xFF00FF) * ia + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        std::uint32_t ag = ((d >> 8) & 0xFF00FF) * ia + 0x800080;
        ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
        to[x] = (ag | rb) + s;
    }
}

// A row copied as it is. Not memcpy: on some processors its string-move
// path is several times slower on rows of a frame than plain vector moves.
void copyRow(const std::uint32_t* from, std::uint32_t* to, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
#endif
    for (; x < n; ++x) to[x] = from[x];
}

void copyFrameRows(const WindowFrame& frame, const PixelRect& box, void* dst, int pitch) {
    if (!frame.pixels || box.width <= 0 || box.height <= 0) return;
    const int fw = cairo_image_surface_get_width(frame.pixels), fh = cairo_image_surface_get_height(frame.pixels);
    if (box.x < 0 || box.y < 0 || box.x + box.width > fw || box.y + box.height > fh) return;
    const auto* base = cairo_image_surface_get_data(frame.pixels);
    const int stride = cairo_image_surface_get_stride(frame.pixels);
    const std::uint32_t s = frame.veil ? frame.veil.argb : 0;
    const std::uint32_t ia = 255 - (s >> 24);
    for (int y = 0; y < box.height; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(base + std::ptrdiff_t(box.y + y) * stride) + box.x;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(dst) + std::ptrdiff_t(y) * pitch);
        if (ia == 255) {
            copyRow(from, to, box.width);
        } else if (ia == 0) {
            std::fill(to, to + box.width, s);
        } else {
            veilRow(from, to, box.width, s, ia);
        }
    }
    // What lies above the veil.
    for (const FramePatch& p : frame.patches) {
        const int x0 = std::max(box.x, p.box.x), x1 = std::min(box.x + box.width, p.box.x + p.box.width);
        const int y0 = std::max(box.y, p.box.y), y1 = std::min(box.y + box.height, p.box.y + p.box.height);
        if (x0 >= x1 || y0 >= y1 || !p.pixels) continue;
        const auto* pb = cairo_image_surface_get_data(p.pixels);
        const int ps = cairo_image_surface_get_stride(p.pixels);
        for (int y = y0; y < y1; ++y)
            copyRow(reinterpret_cast<const std::uint32_t*>(pb + std::ptrdiff_t(y - p.box.y) * ps) + (x0 - p.box.x),
                    reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(dst) + std::ptrdiff_t(y - box.y) * pitch) +
                        (x0 - box.x),
                    x1 - x0);
    }
}

namespace detail {

namespace {

// The alpha an object is drawn with, multiplied down from the top as the walk
// does; nullopt when a scroll rectangle above it cuts into `box`.
std::optional<double> drawnAlpha(const Pass& pass, const DisplayObject& o, const PixelBox& box) {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* p = &o; p && p != pass.root; p = p->parent()) chain.push_back(p);
    double a = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject& p = **it;
        a *= std::clamp(p.alpha(), 0.0, 1.0);
        if (p.scrollRect && !covers(contentToDevice(pass, p).applyRect(*p.scrollRect), box)) return std::nullopt;
    }
    return a;
}

// The occluder an object's own drawing makes within `frame`, if it is one.
std::optional<Occluder> occluderOf(const Pass& pass, const DisplayObject& o, const PixelBox& frame) {
    const Graphics* g = graphicsOf(o);
    if (!g) return std::nullopt;
    const Matrix m = contentToDevice(pass, o);
    if (!straight(m)) return std::nullopt;
    for (const GraphicsItem& item : g->items()) {
        if (!item.fill.enabled || !(item.fill.alpha >= 1)) continue;
        Rect arms[2];
        if (std::optional<Rect> rect = straightRectangle(item.path)) {
            arms[0] = arms[1] = *rect;
        } else if (auto rounded = roundedRectangleArms(item.path)) {
            arms[0] = rounded->first;
            arms[1] = rounded->second;
        } else {
            continue;
        }
        Occluder out{&o, {}};
        for (int i = 0; i < 2; ++i) {
            out.core[i] = clipTo(innerPixels(m.applyRect(arms[i])), frame);
        }
        if (out.core[0].empty() && out.core[1].empty()) continue;
        // Drawn at full alpha and not cut by a scroll rectangle where it hides.
        for (const PixelBox& c : out.core) {
            if (c.empty()) continue;
            std::optional<double> a = drawnAlpha(pass, o, c);
            if (!a || !(*a >= 1)) return std::nullopt;
        }
        return out;
    }
    return std::nullopt;
}

// The veil an object's own drawing makes, if it is one.
std::optional<Veil> veilOf(const Pass& pass, const DisplayObject& o, const PixelBox& frame) {
    const Graphics* g = graphicsOf(o);
    if (!g || g->items().size() != 1) return std::nullopt;
    const GraphicsItem& item = g->items().front();
    if (!item.fill.enabled || (item.line.enabled && std::isfinite(item.line.thickness))) return std::nullopt;
    std::optional<Rect> rect = straightRectangle(item.path);
    if (!rect) return std::nullopt;
    Matrix m = contentToDevice(pass, o);
    if (!straight(m) || !covers(m.applyRect(*rect), frame)) return std::nullopt;
    std::optional<double> a = drawnAlpha(pass, o, frame);
    if (!a) return std::nullopt;
    Veil v;
    v.red = ((item.fill.color >> 16) & 0xFF) / 255.0;
    v.green = ((item.fill.color >> 8) & 0xFF) / 255.0;
    v.blue = (item.fill.color & 0xFF) / 255.0;
    v.alpha = std::clamp(item.fill.alpha, 0.0, 1.0) * *a;
    if (!(v.alpha > 0)) return std::nullopt;
    v.argb = solidWord(v.red, v.green, v.blue, v.alpha);
    return v;
}

}  // namespace

std::optional<FoundVeil> findVeil(const Pass& pass, const PieceList& pieces, const PixelBox& frame,
                                  const DisplayObject* lastVeil) {
    if (frame.empty()) return std::nullopt;
    const std::int64_t limit = std::int64_t(frame.width()) * frame.height() / 4;
    std::int64_t aboveArea = 0;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const auto& [key, piece] = pieces[i];
        if (key.slot == Slot::Content && key.object && coversBox(piece.box, frame))
            if (std::optional<Veil> v = veilOf(pass, *key.object, frame)) {
                // An opaque rectangle is a veil only as a fade passes through
                // it; a plain background is drawn as ever. Nothing beneath it:
                // nothing to save.
                bool opaque = (v->argb >> 24) == 0xFF;
                if (i == 0 || (opaque && key.object != lastVeil)) return std::nullopt;
                return FoundVeil{*v, i};
            }
        aboveArea += std::int64_t(piece.box.width()) * piece.box.height();
        if (aboveArea > limit) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<Occluder> findOccluders(const Pass& pass, const PieceList& pieces, const PixelBox& frame,
                                    std::int64_t minArea) {
    std::vector<Occluder> out;
    auto area = [](const PixelBox& b) { return b.empty() ? 0 : std::int64_t(b.width()) * b.height(); };
    for (const auto& [key, piece] : pieces) {
        if (key.slot != Slot::Content || !key.object || area(piece.box) < minArea) continue;
        if (std::optional<Occluder> o = occluderOf(pass, *key.object, frame))
            if (area(o->core[0]) >= minArea || area(o->core[1]) >= minArea) out.push_back(*o);
    }
    return out;
}

}  // namespace detail

}  // namespace engine::render
