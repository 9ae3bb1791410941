#include "engine/render/Blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::render {

namespace {

int clampPasses(int passes) { return std::clamp(passes, 1, 3); }

// Averages a run of `count` pixels spaced `step` words apart through a box of
// 2r+1 pixels, using `tmp` (count words) as the source copy.
void boxLine(std::uint32_t* line, std::size_t step, int count, int r, std::vector<std::uint32_t>& tmp) {
    for (int i = 0; i < count; ++i) tmp[i] = line[std::size_t(i) * step];
    const std::uint64_t n = 2 * std::uint64_t(r) + 1;
    // Rounded division by n as a multiply and shift.
    const std::uint64_t inv = ((std::uint64_t(1) << 32) + n - 1) / n;
    std::uint32_t s[4] = {0, 0, 0, 0};
    auto add = [&](std::uint32_t p) {
        s[0] += p & 0xFF; s[1] += (p >> 8) & 0xFF; s[2] += (p >> 16) & 0xFF; s[3] += p >> 24;
    };
    auto sub = [&](std::uint32_t p) {
        s[0] -= p & 0xFF; s[1] -= (p >> 8) & 0xFF; s[2] -= (p >> 16) & 0xFF; s[3] -= p >> 24;
    };
    for (int i = 0; i <= r && i < count; ++i) add(tmp[i]);
    for (int i = 0; i < count; ++i) {
        auto avg = [&](std::uint32_t v) { return std::uint32_t(((v + n / 2) * inv) >> 32); };
        line[std::size_t(i) * step] = avg(s[0]) | (avg(s[1]) << 8) | (avg(s[2]) << 16) | (avg(s[3]) << 24);
        int in = i + r + 1, out = i - r;
        if (in < count) add(tmp[in]);
        if (out >= 0) sub(tmp[out]);
    }
}

}  // namespace

int blurRadius(double blur) {
    if (!(blur > 1)) return 0;
    return int(std::lround(std::min(blur, 255.0) / 2));
}

int blurPadding(double blur, int passes) { return blurRadius(blur) * clampPasses(passes); }

void boxBlur(std::uint8_t* data, int width, int height, int stride, double blurX, double blurY, int passes) {
    if (!data || width <= 0 || height <= 0) return;
    int rx = blurRadius(blurX), ry = blurRadius(blurY);
    if (rx == 0 && ry == 0) return;
    std::vector<std::uint32_t> tmp(std::size_t(std::max(width, height)));
    const std::size_t rowWords = std::size_t(stride) / 4;
    auto* words = reinterpret_cast<std::uint32_t*>(data);
    for (int pass = 0; pass < clampPasses(passes); ++pass) {
        if (rx > 0)
            for (int y = 0; y < height; ++y) boxLine(words + y * rowWords, 1, width, rx, tmp);
        if (ry > 0)
            for (int x = 0; x < width; ++x) boxLine(words + x, rowWords, height, ry, tmp);
    }
}

}  // namespace engine::render
