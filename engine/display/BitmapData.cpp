/*
 * Keeps a picture as a cairo ARGB32 image surface, whose 32-bit words hold colour already
 * multiplied by alpha, while callers pass and receive plain ARGB; the conversion happens where a
 * colour enters or leaves. A bitmap without a surface is the empty state: its size is zero, reads
 * give zero or nothing, and drawing into it has no effect. Code that changes pixels flushes cairo
 * first, writes, then calls markDirty(), which tells cairo and takes a new version number. Both
 * PNG loaders end in fromLoaded(), which either adopts the decoded surface or repaints it into
 * ARGB32.
 */
#include "engine/display/BitmapData.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Renderer.hpp"
#include "engine/system/Trace.hpp"

namespace engine {

namespace {

// Adding 127 before dividing rounds to nearest: 0x80FF0000 has alpha 128, so red becomes (255 *
// 128 + 127) / 255 = 128 and the word is 0x80800000. Low alpha loses colour for good: at alpha 1,
// red 100 becomes 0.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    // The cap matters when a channel is larger than its alpha, which would give more than 255 and
    // spill into the neighbouring channel's bits.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

// Whole-pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Halves round away from zero. The clamp keeps the cast to int defined and lets the difference of
// two results, at most 2e9, still fit an int. Infinities land beyond any bitmap on their own side;
// NaN takes the negative one.
int toPixel(double v) {
    if (!std::isfinite(v)) return v > 0 ? BitmapData::MAX_SIDE * 2 : -BitmapData::MAX_SIDE * 2;
    return int(std::clamp(std::round(v), -1e9, 1e9));
}

// Rounds the edges, not the width, so rectangles that share an edge neither overlap nor leave a
// gap. With x = 0.4 and width = 1.2 the edges 0.4 and 1.6 become 0 and 2, two pixels wide.
PixelRect pixelRect(const Rect& r) {
    return {toPixel(r.x), toPixel(r.y), toPixel(r.x + r.width), toPixel(r.y + r.height)};
}

// A rectangle wholly outside comes back with its edges crossed, which empty() reports; test that
// before using the result.
PixelRect clipTo(PixelRect r, int w, int h) {
    return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, w), std::min(r.y1, h)};
}

// Versions are unique across all bitmaps, so a version names one state of
// one bitmap's pixels even when a new bitmap reuses a freed one's memory.
std::uint64_t nextVersion() {
    // The first number handed out is 1, so 0 never names a bitmap's state.
    static std::uint64_t counter = 0;
    return ++counter;
}

// Cairo delivers the encoded PNG in pieces, in order, so each one is appended to the vector passed
// as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void BitmapData::SurfaceRelease::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : transparent_(transparent), version_(nextVersion()) {
    if (width <= 0 || height <= 0) return;
    // The product is taken in 64 bits, since two large int sides could overflow before being
    // compared.
    if (width > MAX_SIDE || height > MAX_SIDE || std::int64_t(width) * height > MAX_PIXELS) {
        system::trace("BitmapData: size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is beyond the limits; the bitmap is empty");
        return;
    }
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        system::trace("BitmapData: cannot make a surface of " + std::to_string(width) + " x " + std::to_string(height));
        surface_.reset();
        return;
    }
    width_ = width;
    height_ = height;
    stride_ = cairo_image_surface_get_stride(surface_.get());
    // Needs the size and stride set above, because fillRect() clips to them. It also forces full
    // alpha on an opaque bitmap, so a fill of 0 starts that one black.
    fillRect(rect(), fillArgb);
}

// Takes ownership of the surface, which must be a valid ARGB32 image; fromLoaded() checks both
// before calling.
BitmapData::BitmapData(Adopt, cairo_surface_t* surface) : surface_(surface), version_(nextVersion()) {
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    stride_ = cairo_image_surface_get_stride(surface);
}

BitmapData::~BitmapData() = default;

// On failure cairo still returns a surface, one carrying an error status, which fromLoaded() turns
// into null and a message.
std::shared_ptr<BitmapData> BitmapData::fromPng(const std::string& path, std::string* error) {
    return fromLoaded(cairo_image_surface_create_from_png(path.c_str()), path, error);
}

// Reads the size from the header before decoding, so an oversized image is refused without
// allocating its pixels.
std::shared_ptr<BitmapData> BitmapData::fromPngBytes(std::string_view bytes, const std::string& name,
                                                     std::string* error) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // PNG numbers are big-endian: the bytes 00 00 01 00 give 256.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Height ends at byte 24, hence the minimum. The length test must come first, as the
    // comparisons after it read those bytes.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR") {
        if (error) *error = name + ": not a PNG";
        return nullptr;
    }
    const std::uint32_t w = u32(16), h = u32(20);
    if (w == 0 || h == 0 || w > std::uint32_t(MAX_SIDE) || h > std::uint32_t(MAX_SIDE) ||
        std::int64_t(w) * h > MAX_PIXELS) {
        if (error) *error = name + ": image size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the limits";
        return nullptr;
    }
    struct Cursor {
        std::string_view data;
        std::size_t at = 0;
    } cursor{bytes};
    // Cairo expects exactly the requested length or an error, so truncated data fails the decode.
    // The cursor never passes the end, which keeps the subtraction from wrapping.
    auto read = [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
        auto* c = static_cast<Cursor*>(closure);
        if (c->data.size() - c->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, c->data.data() + c->at, length);
        c->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return fromLoaded(cairo_image_surface_create_from_png_stream(read, &cursor), name, error);
}

std::shared_ptr<BitmapData> BitmapData::fromLoaded(cairo_surface_t* loaded, const std::string& path, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<BitmapData> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    // Owns the surface from here on, so each return below frees it, except where release() hands
    // it to the new bitmap.
    std::unique_ptr<cairo_surface_t, SurfaceRelease> hold(loaded);
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS)
        return fail(cairo_status_to_string(cairo_surface_status(loaded)));
    int w = cairo_image_surface_get_width(loaded), h = cairo_image_surface_get_height(loaded);
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || std::int64_t(w) * h > MAX_PIXELS)
        return fail("image size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the limits");
    if (cairo_image_surface_get_format(loaded) == CAIRO_FORMAT_ARGB32)
        return std::shared_ptr<BitmapData>(new BitmapData(Adopt{}, hold.release()));
    // Grey, palette or opaque images arrive in other formats: paint them into ARGB32.
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    cairo_t* cr = cairo_create(bmp->surface());
    cairo_set_source_surface(cr, loaded, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    bmp->markDirty();
    return bmp;
}

// The copy has its own pixels and version. Both sides share the same transparency setting, so
// copyPixels() moves the stored words unchanged. An empty bitmap clones to an empty one.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    if (!empty()) copy->copyPixels(*this, rect(), {0, 0});
    return copy;
}

void BitmapData::dispose() {
    if (!surface_) return;
    surface_.reset();
    width_ = height_ = stride_ = 0;
    // Losing the pixels is a change too, so a version remembered from before no longer matches. A
    // second dispose() returns earlier and keeps the number.
    version_ = nextVersion();
}

const std::uint8_t* BitmapData::data() const {
    if (!surface_) return nullptr;
    // Cairo may hold pending drawing; the flush brings it into memory before the bytes are read
    // directly.
    cairo_surface_flush(surface_.get());
    return cairo_image_surface_get_data(surface_.get());
}

// After writing through this pointer call markDirty(), or cairo may go on using stale pixels and
// the version will not move. The pointer dies with the surface in dispose().
std::uint8_t* BitmapData::mutableData() {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_.get());
    return cairo_image_surface_get_data(surface_.get());
}

void BitmapData::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_.get());
    version_ = nextVersion();
}

// Outside the bitmap the answer is 0, the same as for a fully transparent pixel. Colours at low
// alpha may differ from those set: 0x01640000 reads back as 0x01000000.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t p;
    std::memcpy(&p, data() + std::size_t(y) * stride_ + std::size_t(x) * 4, 4);
    return unpremultiply(p);
}

// Every call flushes and takes a new version, so for many pixels it is cheaper to write through
// mutableData() and call markDirty() once.
void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must precede premultiply(): 0x00FF0000 becomes opaque red, whereas multiplied first it would
    // lose its colour and end up black.
    if (!transparent_) argb |= 0xFF000000u;
    std::uint32_t p = premultiply(argb);
    std::memcpy(mutableData() + std::size_t(y) * stride_ + std::size_t(x) * 4, &p, 4);
    markDirty();
}

// Replaces pixels without blending, so a transparent colour erases. An area that misses the bitmap
// leaves the version as it was.
void BitmapData::fillRect(const Rect& area, std::uint32_t argb) {
    if (!surface_) return;
    PixelRect r = clipTo(pixelRect(area), width_, height_);
    if (r.empty()) return;
    if (!transparent_) argb |= 0xFF000000u;
    std::uint32_t p = premultiply(argb);
    std::uint8_t* base = mutableData();
    for (int y = r.y0; y < r.y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + std::size_t(y) * stride_);
        std::fill(row + r.x0, row + r.x1, p);
    }
    markDirty();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, std::optional<Rect> clip) {
    if (!surface_) return;
    render::Renderer::shared().drawContent(surface_.get(), source, m, clip);
    markDirty();
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, std::optional<Rect> clip, bool smoothing) {
    if (!surface_ || source.empty()) return;
    // Drawing a bitmap into itself reads from a snapshot.
    std::shared_ptr<BitmapData> snapshot;
    const BitmapData* src = &source;
    if (src == this) {
        snapshot = clone();
        src = snapshot.get();
    }
    cairo_t* cr = cairo_create(surface_.get());
    // Set before the transform, so the clip is in this bitmap's own pixels and is not moved or
    // scaled by the matrix.
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    cairo_set_source_surface(cr, src->surface(), 0, 0);
    // The filter belongs to the current source pattern, so it can only be set after the source is.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    markDirty();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& srcRect, Point destPoint) {
    if (!surface_ || source.empty()) return;
    PixelRect s = pixelRect(srcRect);
    // The shift is fixed before clipping, so cutting the source moves the target along with it. A
    // source from x = -2, 5 wide, copied to x = 10 gives dx = 12; clipping leaves source columns 0
    // to 2, which land at 12 to 14.
    int dx = toPixel(destPoint.x) - s.x0, dy = toPixel(destPoint.y) - s.y0;
    // Clip to the source, then to the destination (in source coordinates).
    s = clipTo(s, source.width_, source.height_);
    // Column x lands at x + dx, so it must lie from -dx up to width_ - dx. With a width of 10 and
    // dx = 6, only source columns below 4 fit.
    s.x0 = std::max(s.x0, -dx);
    s.y0 = std::max(s.y0, -dy);
    s.x1 = std::min(s.x1, width_ - dx);
    s.y1 = std::min(s.y1, height_ - dy);
    if (s.empty()) return;
    const std::uint8_t* from = source.data();
    std::uint8_t* to = mutableData();
    std::size_t rowBytes = std::size_t(s.x1 - s.x0) * 4;
    auto copyRow = [&](int y) {
        std::memmove(to + std::size_t(y + dy) * stride_ + std::size_t(s.x0 + dx) * 4,
                     from + std::size_t(y) * source.stride_ + std::size_t(s.x0) * 4, rowBytes);
    };
    // Within one bitmap, rows moving down are copied from the bottom up so no
    // row is overwritten before it is read; memmove handles overlap within a row.
    if (&source == this && dy > 0) {
        for (int y = s.y1 - 1; y >= s.y0; --y) copyRow(y);
    } else {
        for (int y = s.y0; y < s.y1; ++y) copyRow(y);
    }
    // An opaque target takes the plain colour at full alpha: 0x80800000 becomes 0xFFFF0000, and a
    // fully transparent pixel becomes black. At alpha 255 the plain and multiplied forms are
    // equal, so no second conversion is needed.
    if (!transparent_ && source.transparent_) {
        for (int y = s.y0 + dy; y < s.y1 + dy; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(to + std::size_t(y) * stride_);
            for (int x = s.x0 + dx; x < s.x1 + dx; ++x) row[x] = unpremultiply(row[x]) | 0xFF000000u;
        }
    }
    markDirty();
}

std::size_t BitmapData::countAlphaAbove(std::uint8_t threshold) const {
    // Nothing exceeds 255, and the limit below would wrap to 0 for it and count every pixel.
    if (!surface_ || threshold == 255) return 0;
    const std::uint8_t* base = data();
    // Alpha above t <=> the pixel word is at least (t + 1) << 24.
    const std::uint32_t limit = (std::uint32_t(threshold) + 1) << 24;
    std::size_t count = 0;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + std::size_t(y) * stride_);
        std::uint32_t rowCount = 0;
        for (int x = 0; x < width_; ++x) rowCount += row[x] >= limit;
        count += rowCount;
    }
    return count;
}

// The offset is where the reference's origin lies in this bitmap. Everything beyond the reference
// counts as transparent, so an empty reference clears the whole bitmap.
void BitmapData::clearWhereTransparent(const BitmapData& reference, Point offset) {
    if (!surface_) return;
    int ox = toPixel(offset.x), oy = toPixel(offset.y);
    const std::uint8_t* ref = reference.data();
    std::uint8_t* base = mutableData();
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + std::size_t(y) * stride_);
        int ry = y - oy;
        if (!ref || ry < 0 || ry >= reference.height_) {
            std::fill(row, row + width_, 0u);
            continue;
        }
        const auto* refRow = reinterpret_cast<const std::uint32_t*>(ref + std::size_t(ry) * reference.stride_);
        for (int x = 0; x < width_; ++x) {
            int rx = x - ox;
            // Only alpha 0 clears; a reference pixel with alpha 1 leaves this one untouched, with
            // no partial fading. With ox = 10, column 12 looks at reference column 2.
            if (rx < 0 || rx >= reference.width_ || (refRow[rx] >> 24) == 0) row[x] = 0;
        }
    }
    markDirty();
}

bool BitmapData::savePng(const std::string& path) const {
    if (!surface_) {
        system::trace("BitmapData: cannot write an empty bitmap to " + path);
        return false;
    }
    cairo_status_t st = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        system::trace("BitmapData: cannot write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

std::vector<std::uint8_t> BitmapData::encodePng() const {
    std::vector<std::uint8_t> out;
    if (!surface_) return out;
    // A failure midway may leave part of a file in the vector, so it is cleared; an empty result
    // means either that or an empty bitmap.
    if (cairo_surface_write_to_png_stream(surface_.get(), appendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

}  // namespace engine
