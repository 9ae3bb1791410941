#include "engine/render/Blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::render {

namespace {

int clampPasses(int passes) { return std::clamp(passes, 1, 3); }

// Rounded division by the box size n (at most 257) as a multiply and shift,
// off by at most one; sums of 255 * n stay within 32 bits.
struct Divider {
    std::uint32_t n, inv;
    explicit Divider(int r) : n(2 * std::uint32_t(r) + 1), inv((65536u + n / 2) / n) {}
};

// Box of 2r+1 rows over every column of a width x height image of 4-byte
// pixels, row by row so memory is read in order: `sums` holds the running box
// of every byte of a row. `src` and `dst` must not overlap.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LT_VECTOR_CLONES
#endif

LT_VECTOR_CLONES void boxColumns(std::uint8_t* dst, int dstStride, const std::uint8_t* src, int srcStride, int width,
                                 int height, int r, const Divider& div) {
    const std::size_t bytes = std::size_t(width) * 4;
    static thread_local std::vector<std::uint32_t> sumsBuffer;
    static thread_local std::vector<std::uint8_t> zeroRow;
    sumsBuffer.assign(bytes, 0);
    if (zeroRow.size() < bytes) zeroRow.assign(bytes, 0);
    std::uint32_t* __restrict sums = sumsBuffer.data();
    auto row = [&](int y) -> const std::uint8_t* {
        return y >= 0 && y < height ? src + std::size_t(y) * srcStride : zeroRow.data();
    };
    for (int y = 0; y < r && y < height; ++y) {
        const std::uint8_t* p = row(y);
        for (std::size_t i = 0; i < bytes; ++i) sums[i] += p[i];
    }
    const std::uint32_t n = div.n, inv = div.inv;
    for (int y = 0; y < height; ++y) {
        // Rows entering and leaving the box of row y; outside the image they
        // are transparent.
        const std::uint8_t* __restrict in = row(y + r);
        const std::uint8_t* __restrict out = row(y - r - 1);
        std::uint8_t* __restrict o = dst + std::size_t(y) * dstStride;
        for (std::size_t i = 0; i < bytes; ++i) {
            std::uint32_t v = sums[i] + in[i] - out[i];
            sums[i] = v;
            std::uint32_t q = ((v + n / 2) * inv) >> 16;
            o[i] = std::uint8_t(q > 255 ? 255 : q);
        }
    }
}

// Transposes 4-byte pixels in tiles, so both sides stay in cache.
LT_VECTOR_CLONES void transpose(std::uint8_t* dst, int dstStride, const std::uint8_t* src, int srcStride, int width,
                                int height) {
    constexpr int kTile = 8;
    for (int y0 = 0; y0 < height; y0 += kTile)
        for (int x0 = 0; x0 < width; x0 += kTile) {
            int y1 = std::min(y0 + kTile, height), x1 = std::min(x0 + kTile, width);
            for (int y = y0; y < y1; ++y) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcStride);
                for (int x = x0; x < x1; ++x)
                    reinterpret_cast<std::uint32_t*>(dst + std::size_t(x) * dstStride)[y] = from[x];
            }
        }
}

}  // namespace

int blurRadius(double blur) {
    if (!(blur > 1)) return 0;
    return int(std::lround(std::min(blur, 255.0) / 2));
}

int blurPadding(double blur, int passes) { return blurRadius(blur) * clampPasses(passes); }

void boxBlur(std::uint8_t* data, int width, int height, int stride, double blurX, double blurY, int passes) {
    if (!data || width <= 0 || height <= 0 || stride < width * 4) return;
    int rx = blurRadius(blurX), ry = blurRadius(blurY);
    if (rx == 0 && ry == 0) return;
    Divider dx(rx), dy(ry);
    // The horizontal box runs as a vertical one over the transposed image,
    // which keeps every pass a vectorisable walk over rows.
    const int tStride = height * 4;
    // Scratch buffers are kept between calls: particles blur every frame.
    static thread_local std::vector<std::uint8_t> a, b;
    std::size_t need = std::size_t(std::max(stride * height, tStride * width));
    if (a.size() < need) {
        a.resize(need);
        b.resize(need);
    }
    for (int pass = 0; pass < clampPasses(passes); ++pass) {
        if (rx > 0) {
            transpose(a.data(), tStride, data, stride, width, height);
            boxColumns(b.data(), tStride, a.data(), tStride, height, width, rx, dx);
            transpose(data, stride, b.data(), tStride, height, width);
        }
        if (ry > 0) {
            for (int y = 0; y < height; ++y)
                std::memcpy(a.data() + std::size_t(y) * width * 4, data + std::size_t(y) * stride, std::size_t(width) * 4);
            boxColumns(data, stride, a.data(), width * 4, width, height, ry, dy);
        }
    }
}

}  // namespace engine::render
