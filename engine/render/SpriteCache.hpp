#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {
class Graphics;
}

namespace engine::render {

// Pre-drawn rasters shared by every object that looks the same: one per look,
// scale bucket and blur bucket. Window frames composite them at whole pixels
// for objects marked cacheAsSprite (particles), so a thousand copies of one
// flake cost a thousand small copies rather than a thousand drawings.
//
// Buckets: scales go in steps of 2 % (a sprite is at most 1 % larger or
// smaller than the exact drawing), blurs in steps of half a pixel.
class SpriteCache {
public:
    // Identifies a sprite: the look (a hash of everything that draws it, apart
    // from the object's own transform and alpha) and its buckets.
    struct Key {
        std::uint64_t look = 0;
        int scaleX = 0, scaleY = 0;
        bool operator==(const Key&) const = default;
    };
    struct Sprite {
        cairo_surface_t* surface = nullptr;  // device offset set: its origin is the object's origin
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels it covers around the origin
    };

    static int scaleBucket(double scale);
    static double bucketScale(int bucket);
    static double bucketBlur(double blur);

    // Hash of a drawing's content (not its identity), remembered per version.
    std::uint64_t graphicsLook(const Graphics& g);

    // The sprite of key, drawn by paint(surface) over the given pixel box
    // (origin-relative) when it is new; null when the cache is full.
    using Paint = std::function<void(cairo_surface_t*)>;
    const Sprite* get(const Key& key, int x0, int y0, int x1, int y1, const Paint& paint);
    // Lets go of sprites not used for a while; called once per frame.
    void endFrame();

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::size_t(k.look ^ (std::uint64_t(std::uint32_t(k.scaleX)) << 32 | std::uint32_t(k.scaleY)) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct SurfaceRelease {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct Entry {
        std::unique_ptr<cairo_surface_t, SurfaceRelease> surface;
        Sprite sprite;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> sprites_;
    std::unordered_map<std::uint64_t, std::uint64_t> graphicsLooks_;  // Graphics version -> look
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::render
