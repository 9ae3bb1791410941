#pragma once
// Private to engine/render: the vocabulary the renderer's parts share (device
// pixel boxes, owned Cairo handles, small Cairo and geometry helpers, the
// hash mixing of signatures, the keys of kept rasters and frame pieces).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"

namespace engine::render::detail {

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
    bool operator==(const PixelBox&) const = default;
};

// Whether b holds all of f.
inline bool coversBox(const PixelBox& b, const PixelBox& f) {
    return b.x0 <= f.x0 && b.y0 <= f.y0 && b.x1 >= f.x1 && b.y1 >= f.y1;
}

// The part of b inside `to` (empty when they do not meet).
inline PixelBox clipTo(const PixelBox& b, const PixelBox& to) {
    return {std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1), std::min(b.y1, to.y1)};
}

inline bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

inline Rect intersect(const Rect& a, const Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

inline Rect pad(const Rect& r, double px, double py) {
    if (r.isEmpty()) return r;
    return {r.x - px, r.y - py, r.width + 2 * px, r.height + 2 * py};
}

inline PixelBox pixelBox(const Rect& r) {
    if (r.isEmpty() || !finiteRect(r)) return {};
    auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e8, 1e8))); };
    auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e8, 1e8))); };
    return {lo(r.x), lo(r.y), hi(r.right()), hi(r.bottom())};
}

inline bool usable(const Matrix& m) {
    double det = m.determinant();
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

inline Matrix localToParent(const DisplayObject& o) {
    Matrix m = o.transformMatrix();
    if (o.scrollRect) return Matrix::translation(-o.scrollRect->x, -o.scrollRect->y).then(m);
    return m;
}

inline const Graphics* graphicsOf(const DisplayObject& o) { return o.ownGraphics(); }

// Whether the object is drawn as a group of its own (blended, filtered,
// masked or cached as a bitmap).
inline bool isolates(const DisplayObject& o) {
    return o.blendMode != BlendMode::Normal || !o.filters.empty() || o.mask || o.cacheAsBitmap;
}

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
inline std::uint64_t mixDouble(std::uint64_t h, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return mix(h, bits);
}
inline std::uint64_t mixMatrix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mixDouble(h, v);
    return h;
}

inline cairo_operator_t operatorOf(BlendMode m) {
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
inline void paintRaster(cairo_t* cr, cairo_surface_t* raster, int dx, int dy) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, raster, dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Device-space clip of a context.
inline Rect clipExtents(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline void clearClip(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A transparent group surface covering a box of device pixels; drawing into it
// uses the same device coordinates as the target it will be composited onto.
inline SurfacePtr makeOffscreen(const PixelBox& box) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width(), box.height()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_set_device_offset(s.get(), -box.x0, -box.y0);
    return s;
}

// What a kept raster or a frame piece stands for: an object's own drawing
// (leaf content), its whole body as a group, or the coverage of its mask.
enum class Slot : std::uint8_t { Content, Body, Mask };
struct Key {
    const DisplayObject* object;
    Slot slot;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<const void*>{}(k.object) * 31 + std::size_t(k.slot); }
};

// A callable borrowed for the length of one call (no allocation, unlike
// std::function): the paint callbacks of kept rasters.
template <class Signature>
class FunctionRef;
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>)
    FunctionRef(F&& f)  // NOLINT: converts from any callable, as std::function does
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

}  // namespace engine::render::detail
