/*
 * Pins down how a BitmapData treats its pixels at the edges: alpha thresholds, clipped and
 * overlapping copies, refused sizes and PNG files. Each test builds small bitmaps, changes them
 * and reads the result back with getPixel32 or countAlphaAbove. Colours go in and come out as
 * 0xAARRGGBB, not multiplied by alpha. The tests share no bitmaps, so their order does not matter.
 */
#include "engine/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/system/Trace.hpp"

using engine::BitmapData;
using engine::Rect;

namespace {

// A 4 x 1 strip whose alphas straddle the opacity threshold used by painting.
BitmapData alphaStrip() {
    // The alphas are 0, 15, 16 and 255, so a threshold of 15 separates the two middle pixels.
    BitmapData b(4, 1);
    b.setPixel32(0, 0, 0x00FF0000);
    b.setPixel32(1, 0, 0x0FFF0000);
    b.setPixel32(2, 0, 0x10FF0000);
    b.setPixel32(3, 0, 0xFFFF0000);
    return b;
}

}  // namespace

TEST(BitmapData, CountsPixelsWhoseAlphaIsAboveTheThreshold) {
    BitmapData strip = alphaStrip();
    EXPECT_EQ(strip.countAlphaAbove(0), 3u);
    EXPECT_EQ(strip.countAlphaAbove(15), 2u);  // 0x10 counts, 0x0F does not
    EXPECT_EQ(strip.countAlphaAbove(254), 1u);
    EXPECT_EQ(strip.countAlphaAbove(255), 0u);

    // Rows longer than the stride's padding and many rows.
    BitmapData big(1000, 800, true, 0x00000000);
    big.fillRect({100, 50, 300, 200}, 0xFF123456);
    // Alpha 0x0A is 10: these 100,000 pixels count above 0 but not above 15, where only the 60,000
    // opaque ones remain.
    big.fillRect({0, 700, 1000, 100}, 0x0A000000);
    EXPECT_EQ(big.countAlphaAbove(15), 300u * 200u);
    EXPECT_EQ(big.countAlphaAbove(0), 300u * 200u + 1000u * 100u);
}

TEST(BitmapData, ClearWhereTransparentDropsPaintOutsideTheReference) {
    BitmapData reference(10, 10);
    reference.fillRect({2, 2, 4, 4}, 0x01000000);  // barely visible still counts as there
    BitmapData paint(10, 10, true, 0xFFFFFFFF);
    paint.clearWhereTransparent(reference);
    EXPECT_EQ(paint.countAlphaAbove(15), 16u);
    EXPECT_EQ(paint.getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(paint.getPixel32(6, 6), 0u);

    // With an offset the reference covers other pixels; beyond it nothing survives.
    BitmapData shifted(10, 10, true, 0xFFFFFFFF);
    // Pixel (x, y) is now judged by reference pixel (x - 3, y). The square covers columns 5 to 8,
    // still inside, so all 16 pixels survive.
    shifted.clearWhereTransparent(reference, {3, 0});
    EXPECT_EQ(shifted.getPixel32(5, 2), 0xFFFFFFFFu);
    EXPECT_EQ(shifted.getPixel32(2, 2), 0u);
    EXPECT_EQ(shifted.countAlphaAbove(0), 16u);
}

TEST(BitmapData, CopyPixelsReplacesClipsAndHandlesOverlap) {
    BitmapData src(8, 8, true, 0x00000000);
    src.fillRect({0, 0, 4, 4}, 0x80FF0000);
    BitmapData dst(8, 8, true, 0xFF0000FF);
    // Source columns 2 to 5 aim at 5 to 8, and column 8 is cut off. Pixel (7, 7) takes the clear
    // source pixel (4, 4), so the blue there must vanish.
    dst.copyPixels(src, {2, 2, 4, 4}, {5, 5});  // half transparent source, partly outside dst
    EXPECT_EQ(dst.getPixel32(5, 5) >> 24, 0x80u);  // replaced, not blended
    EXPECT_EQ(dst.getPixel32(7, 7), 0u);
    EXPECT_EQ(dst.getPixel32(4, 4), 0xFF0000FFu);

    // Source rect hanging off the top-left: only the existing part lands, at its place.
    BitmapData dst2(8, 8);
    // Source pixel (0, 0) lies two in from the rectangle's corner, so it lands at (2, 2).
    dst2.copyPixels(src, {-2, -2, 4, 4}, {0, 0});
    EXPECT_EQ(dst2.getPixel32(1, 1), 0u);
    EXPECT_EQ(dst2.getPixel32(2, 2) >> 24, 0x80u);

    // Shifting a bitmap into itself reads the original pixels.
    BitmapData self(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) self.setPixel32(x, y, 0xFF000000u | std::uint32_t(y * 6 + x));
    // Rows 2 and 3 are both source and target. Copying from row 0 downwards in place would
    // overwrite row 2 before it is read for row 4; the distinct value of each pixel would expose
    // that.
    self.copyPixels(self, {0, 0, 4, 4}, {1, 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(self.getPixel32(x + 1, y + 2), 0xFF000000u | std::uint32_t(y * 6 + x));
}

TEST(BitmapData, PixelsRoundTripUnpremultipliedAndOpaqueBitmapsIgnoreAlpha) {
    BitmapData b(2, 2);
    b.setPixel32(0, 0, 0xFF336699);
    b.setPixel32(1, 0, 0x80FF8000);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF336699u);
    std::uint32_t half = b.getPixel32(1, 0);
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 0xFF, 1);
    // Green 0x80 at alpha 0x80 is stored premultiplied as about 64, and 64 * 255 / 128 gives
    // 127.5, hence the tolerance.
    EXPECT_NEAR(int((half >> 8) & 0xFF), 0x80, 2);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(2, 0), 0u);

    BitmapData opaque(2, 2, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF112233u);
}

TEST(BitmapData, EmptyOversizedAndDisposedBitmapsAreHarmless) {
    engine::system::TraceCapture trace;
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, -5}, {BitmapData::MAX_SIDE + 1, 1}, {5000, 5000}}) {
        BitmapData b(w, h);
        EXPECT_TRUE(b.empty());
        // Even a request for width 10 and height 0 reports width 0: a refused size is not kept.
        EXPECT_EQ(b.width(), 0);
        b.fillRect({0, 0, 10, 10}, 0xFFFFFFFF);
        b.setPixel32(0, 0, 0xFFFFFFFF);
        BitmapData other(4, 4, true, 0xFFFFFFFF);
        b.copyPixels(other, other.rect(), {0, 0});
        other.copyPixels(b, {0, 0, 4, 4}, {0, 0});
        other.clearWhereTransparent(b);  // nothing of the reference exists: all cleared
        EXPECT_EQ(other.countAlphaAbove(0), 0u);
        EXPECT_EQ(b.countAlphaAbove(0), 0u);
        EXPECT_TRUE(b.encodePng().empty());
    }
    EXPECT_TRUE(trace.contains("beyond the limits"));

    BitmapData d(3, 3, true, 0xFFFFFFFF);
    auto before = d.version();
    d.dispose();
    d.dispose();
    EXPECT_TRUE(d.empty());
    EXPECT_NE(d.version(), before);
    EXPECT_EQ(d.getPixel32(1, 1), 0u);
}

TEST(BitmapData, PngFilesRoundTripAndBadFilesFailWithTheirName) {
    BitmapData b(5, 3, true, 0);
    b.fillRect({1, 1, 3, 1}, 0xFF00FF00);
    auto path = (std::filesystem::temp_directory_path() / "lt_render_roundtrip.png").string();
    ASSERT_TRUE(b.savePng(path));
    auto bytes = b.encodePng();
    // ASSERT stops the test, since the next line indexes the bytes. A PNG starts with an
    // eight-byte signature whose second byte is 'P'.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto loaded = BitmapData::fromPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->getPixel32(2, 1), 0xFF00FF00u);
    EXPECT_EQ(loaded->getPixel32(0, 0), 0u);
    std::filesystem::remove(path);

    std::string error;
    EXPECT_FALSE(BitmapData::fromPng("/nonexistent/x.png", &error));
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
}
