#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.hpp"

// The same typedef as cairo.h, so that this header does not pull Cairo into
// every file that uses bitmaps.
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class DisplayObject;

// A rectangle of 32-bit pixels that the game can draw display objects into,
// copy between, measure and show through a Bitmap.
//
// Pixels are kept premultiplied (Cairo's ARGB32), so a pixel read back through
// getPixel32 is the unpremultiplied colour rounded to 8 bits: a fully
// transparent pixel always reads 0. Colours in the API are 0xAARRGGBB.
//
// Sizes are whole pixels. A size of 0 (or below) on either axis, or one above
// the limits, makes an empty bitmap: every operation on it is a harmless no-op
// and every count is 0. After dispose() the bitmap is empty too.
class BitmapData {
public:
    // Largest side and largest pixel count of one bitmap.
    static constexpr int MAX_SIDE = 8191;
    static constexpr std::int64_t MAX_PIXELS = 16'777'215;

    // A transparent bitmap starts filled with fillArgb (transparent by default);
    // an opaque one ignores the alpha of every colour it is given.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0x00000000);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    BitmapData(BitmapData&&) noexcept = default;
    BitmapData& operator=(BitmapData&&) noexcept = default;

    // A fresh bitmap with the pixels of a PNG file; null when the file cannot be
    // read (the reason goes to *error when given).
    static std::shared_ptr<BitmapData> fromPng(const std::string& path, std::string* error = nullptr);
    // The same from a PNG held in memory (`name` for messages). The size in the
    // PNG's header is checked against the limits before anything is decoded.
    static std::shared_ptr<BitmapData> fromPngBytes(std::string_view bytes, const std::string& name,
                                                    std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }
    bool transparent() const { return transparent_; }
    bool empty() const { return !surface_; }
    // Changes with every change of the pixels, to a number no other state of
    // any bitmap has had, so renderers can cache what they made of them.
    std::uint64_t version() const { return version_; }

    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; the bitmap is empty afterwards. Idempotent.
    void dispose();

    // Unpremultiplied 0xAARRGGBB; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets one pixel (ignored outside the bitmap).
    void setPixel32(int x, int y, std::uint32_t argb);
    // Replaces the pixels of the rectangle (rounded to whole pixels, clipped to
    // the bitmap) by the colour.
    void fillRect(const Rect& area, std::uint32_t argb);

    // Draws the source's content as the renderer draws it on screen: its own
    // transform, alpha, visibility, blend mode, filters and mask are left out,
    // its children and everything below them are honoured. `matrix` maps the
    // source's coordinates to this bitmap's; `clip` (in bitmap coordinates)
    // limits what is touched. Drawing composites over the existing pixels.
    // Bitmaps inside the source follow their own smoothing.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, std::optional<Rect> clip = std::nullopt);
    // Draws another bitmap through the matrix (composited over these pixels),
    // smoothed (bilinear) or not (nearest pixel) where the matrix scales or rotates.
    void draw(const BitmapData& source, const Matrix& matrix = {}, std::optional<Rect> clip = std::nullopt,
              bool smoothing = false);

    // Copies the pixels of srcRect of `source` (rounded to whole pixels) so that
    // its top-left corner lands on destPoint, replacing what was there (alpha
    // included). Parts outside either bitmap are skipped. `source` may be this
    // bitmap; overlapping areas copy as if through a temporary.
    void copyPixels(const BitmapData& source, const Rect& srcRect, Point destPoint);

    // Number of pixels whose alpha (0..255) is above the threshold.
    std::size_t countAlphaAbove(std::uint8_t threshold) const;
    // Clears (to fully transparent) every pixel where `reference`, laid over
    // this bitmap with its top-left corner at `offset`, is fully transparent or
    // has no pixel at all.
    void clearWhereTransparent(const BitmapData& reference, Point offset = {});

    // Writes the bitmap as PNG; false (with a trace line) when it cannot.
    bool savePng(const std::string& path) const;
    // The bitmap as PNG file bytes; empty for an empty bitmap.
    std::vector<std::uint8_t> encodePng() const;

    // Direct access for the renderer and tight loops: premultiplied ARGB32
    // rows of stride() bytes. Null for an empty bitmap. Whoever writes through
    // these (or draws into surface() with Cairo) calls markDirty() after.
    cairo_surface_t* surface() const { return surface_.get(); }
    const std::uint8_t* data() const;
    std::uint8_t* mutableData();
    int stride() const { return stride_; }
    void markDirty();

private:
    struct Adopt {};
    BitmapData(Adopt, cairo_surface_t* surface);
    // Takes a surface Cairo loaded from a PNG (any status); null when it failed.
    static std::shared_ptr<BitmapData> fromLoaded(cairo_surface_t* loaded, const std::string& name, std::string* error);

    struct SurfaceRelease {
        void operator()(cairo_surface_t* s) const;
    };
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    bool transparent_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace engine
