/*
 * Keeps drawn rasters so that objects with the same look and scale buckets share one. A caller
 * hashes drawings with graphicsLook(), builds a Key and calls get(), which returns the kept sprite
 * or paints a new one. get() stamps the entry with the frame count; endFrame() drops entries whose
 * stamp is too old and then advances the count. Both update the byte total that limits the cache.
 */
#include "engine/render/SpriteCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/Graphics.hpp"

namespace engine::render {

namespace {

// Sprites kept together, in bytes, and frames one survives unused.
constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
constexpr std::uint64_t kKeepFrames = 48;
const double kScaleStep = std::log(1.02);

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
std::uint64_t mixDouble(std::uint64_t h, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return mix(h, bits);
}

}  // namespace

// Steps are logarithmic, so neighbouring buckets differ by a fixed ratio: scale 2 gives ln 2 / ln
// 1.02, about 35.0, so bucket 35, which bucketScale() turns back into about 1.9999. Zero, negative
// and non-finite scales get bucket 0, which stands for scale 1.
int SpriteCache::scaleBucket(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    return int(std::lround(std::clamp(std::log(scale) / kScaleStep, -4000.0, 4000.0)));
}

double SpriteCache::bucketScale(int bucket) { return std::exp(bucket * kScaleStep); }

double SpriteCache::bucketBlur(double blur) { return std::isfinite(blur) ? std::round(blur * 2) / 2 : 0; }

std::uint64_t SpriteCache::graphicsLook(const Graphics& g) {
    auto [it, added] = graphicsLooks_.try_emplace(g.version(), 0);
    if (!added) return it->second;
    std::uint64_t h = 0x6A;
    for (const GraphicsItem& item : g.items()) {
        h = mixDouble(mix(mix(h, item.fill.enabled), item.fill.color), item.fill.alpha);
        const LineStyle& l = item.line;
        h = mixDouble(mixDouble(mix(mix(h, l.enabled), l.color), l.alpha), l.thickness);
        h = mixDouble(mix(mix(h, std::uint64_t(l.caps)), std::uint64_t(l.joints)), l.miterLimit);
        for (const PathCommand& c : item.path) {
            h = mix(h, std::uint64_t(c.op));
            for (const Point& p : c.p) h = mixDouble(mixDouble(h, p.x), p.y);
        }
        h = mix(h, item.path.size());
    }
    // Versions are never reused, so the table only needs to be kept small.
    if (graphicsLooks_.size() > 8192) {
        // Clearing invalidates `it` as well, so the hash is entered anew rather than written
        // through it.
        graphicsLooks_.clear();
        graphicsLooks_.emplace(g.version(), h);
    } else {
        it->second = h;
    }
    return h;
}

// On a hit the box and paint are ignored, so the key must settle both. The pointer stays good
// until endFrame() drops the entry.
const SpriteCache::Sprite* SpriteCache::get(const Key& key, int x0, int y0, int x1, int y1, const Paint& paint) {
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastFrame = frame_;
        return &it->second.sprite;
    }
    if (x1 <= x0 || y1 <= y0 || x1 - x0 > 1024 || y1 - y0 > 1024) return nullptr;
    std::size_t bytes = std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4;
    if (bytes_ + bytes > kMaxBytes) return nullptr;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // With x0 = -5, drawing at -5 lands on surface pixel 0, so paint() works in coordinates around
    // the origin.
    cairo_surface_set_device_offset(s.get(), -x0, -y0);
    paint(s.get());
    cairo_surface_flush(s.get());
    Entry& e = sprites_[key];
    e.sprite = Sprite{s.get(), x0, y0, x1, y1};
    e.surface = std::move(s);
    e.bytes = bytes;
    e.lastFrame = frame_;
    bytes_ += bytes;
    return &e.sprite;
}

void SpriteCache::endFrame() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A sprite last used in frame 10 survives while frame_ is 58 and goes when it is 59.
        if (it->second.lastFrame + kKeepFrames < frame_) {
            bytes_ -= it->second.bytes;
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::render
