/*
 * Checks the blur and the text painter by the pixels they leave in a bitmap. The blur works in
 * place on raw pixel memory, while text is drawn through a cairo context on the bitmap's surface.
 * Parameters repeat the same checks over pass counts, scripts and languages. The face tests
 * compare family names, so they pass only where Noto Sans CJK and DejaVu Sans can be found.
 */
#include <gtest/gtest.h>

#include "engine/display/BitmapData.hpp"
#include "engine/render/Blur.hpp"
#include "engine/render/TextPainter.hpp"

#include <cairo.h>
#include "tests/support/CaseName.hpp"

using engine::BitmapData;
using engine::render::TextLook;
using engine::render::TextPainter;

namespace {

// Sums alpha rather than counting pixels, so spreading the same alpha over more pixels leaves the
// result unchanged. A 10 x 10 opaque square gives 100 * 255 = 25500.
std::uint64_t alphaSum(const BitmapData& b) {
    std::uint64_t s = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) s += b.getPixel32(x, y) >> 24;
    return s;
}

}  // namespace

class BlurQuality : public testing::TestWithParam<int> {};

TEST_P(BlurQuality, SpreadsAlphaIntoTheMarginAndKeepsItsTotal) {
    int passes = GetParam();
    BitmapData b(60, 60);
    // The square sits 25 pixels from each edge. The spread has to fit in that margin, as alpha
    // pushed over the border would be missing from the total.
    b.fillRect({25, 25, 10, 10}, 0xFFFFFFFF);
    auto before = alphaSum(b);
    engine::render::boxBlur(b.mutableData(), b.width(), b.height(), b.stride(), 8, 8, passes);
    b.markDirty();
    // Alpha reaches beyond the square by about radius x passes, and no further.
    int reach = engine::render::blurPadding(8, passes);
    // Row 30 crosses the square, whose left edge is column 25: one pixel within the reach has some
    // alpha, one pixel beyond it has none.
    EXPECT_GT(b.getPixel32(25 - reach + 1, 30) >> 24, 0u);
    EXPECT_EQ(b.getPixel32(25 - reach - 1, 30) >> 24, 0u);
    EXPECT_LT(b.getPixel32(25, 25) >> 24, 255u);
    EXPECT_GT(b.getPixel32(25, 25) >> 24, 20u);
    // A box blur moves alpha without making or losing it (up to rounding).
    EXPECT_NEAR(double(alphaSum(b)), double(before), before * 0.02);
    // Colour stays white where anything shows (premultiplied data stays valid).
    std::uint32_t edge = b.getPixel32(25 - reach + 1, 30);
    EXPECT_GE((edge >> 16) & 0xFF, 0xF0u);
}

INSTANTIATE_TEST_SUITE_P(Passes, BlurQuality, testing::Values(1, 2, 3),
                         [](const auto& info) { return "passes" + std::to_string(info.param); });

TEST(Blur, OneAxisOnlyAndTinyAmountsDoNothing) {
    BitmapData b(40, 40);
    b.fillRect({18, 18, 4, 4}, 0xFF000000);
    engine::render::boxBlur(b.mutableData(), 40, 40, b.stride(), 1, 1, 3);
    EXPECT_EQ(b.countAlphaAbove(0), 16u);
    // Amounts of 1 left the square sharp, so this starts from rows and columns 18 to 21. Only x is
    // blurred: column 14 gains alpha, while row 16 above the square stays clear.
    engine::render::boxBlur(b.mutableData(), 40, 40, b.stride(), 10, 0, 1);
    b.markDirty();
    EXPECT_GT(b.getPixel32(14, 19) >> 24, 0u);
    EXPECT_EQ(b.getPixel32(19, 16) >> 24, 0u);
}

struct ScriptCase {
    const char* name;
    const char* text;
};

class ChineseText : public testing::TestWithParam<ScriptCase> {};

TEST_P(ChineseText, DrawsRealGlyphs) {
    TextLook look;
    look.size = 40;
    look.color = 0x000000;
    const char* text = GetParam().text;
    // Placeholder boxes drawn for missing glyphs could satisfy the pixel count below, so they are
    // ruled out first.
    EXPECT_EQ(TextPainter::shared().missingGlyphs(text, look), 0) << "no face for " << text;
    BitmapData b(400, 80);
    cairo_t* cr = cairo_create(b.surface());
    TextPainter::shared().draw(cr, text, look, 2, 2, 1);
    cairo_destroy(cr);
    b.markDirty();
    EXPECT_GT(b.countAlphaAbove(128), 200u);
    auto m = TextPainter::shared().measure(text, look);
    EXPECT_GT(m.width, 60);
    EXPECT_EQ(m.lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ChineseText,
                         testing::Values(ScriptCase{"simplified", "蛋糕披萨沙拉"},
                                         ScriptCase{"traditional", "義大利麵 焦糖布丁"},
                                         ScriptCase{"mixedWithLatin", "Chef 厨师 Lumo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bold Chinese titles need a face with a bold weight of its own, in the
// reader's regional forms; Latin text keeps its Latin face.
struct FaceCase {
    const char* language;
    const char* text;
    bool bold;
    const char* family;
};

class TextFace : public testing::TestWithParam<FaceCase> {};

TEST_P(TextFace, IsARealFaceOfTheReadersScript) {
    TextLook look;
    look.size = 72;
    look.bold = GetParam().bold;
    look.language = GetParam().language;
    auto face = TextPainter::shared().faceOf(GetParam().text, look);
    EXPECT_EQ(face.family, GetParam().family) << GetParam().text;
    if (GetParam().bold)
        EXPECT_GE(face.weight, 700) << face.family << " has no bold face: the bold would be synthesised";
    else
        EXPECT_LT(face.weight, 600);
}

// The text decides the script, the language only its regional form: Chinese gets the SC face under
// zh-CN and TC under zh-TW, yet "Play" under zh-TW stays in DejaVu Sans.
INSTANTIATE_TEST_SUITE_P(Languages, TextFace,
                         testing::Values(FaceCase{"zh-CN", "露莫小馆", true, "Noto Sans CJK SC"},
                                         FaceCase{"zh-TW", "露莫小館", true, "Noto Sans CJK TC"},
                                         FaceCase{"zh-CN", "选一位厨师！", false, "Noto Sans CJK SC"},
                                         FaceCase{"en", "Lumo Tavern", true, "DejaVu Sans"},
                                         FaceCase{"zh-TW", "Play", false, "DejaVu Sans"}),
                         [](const auto& info) {
                             const FaceCase& c = info.param;
                             // GoogleTest names allow only letters, digits and underscores, while
                             // these parts hold hyphens and spaces, so they pass through caseName.
                             return test_support::caseName(std::string(c.language) + (c.bold ? " bold " : " regular ") +
                                                           c.family);
                         });

TEST(Text, WrapsAtTheWidthAndAlignsInTheBox) {
    TextPainter& p = TextPainter::shared();
    TextLook look;
    look.size = 20;
    look.wrapWidth = 120;
    EXPECT_GE(p.measure("one two three four five six", look).lines, 2);
    TextLook right;
    right.size = 20;
    right.align = engine::render::TextAlign::Right;
    right.boxWidth = 300;
    BitmapData b(300, 40);
    cairo_t* cr = cairo_create(b.surface());
    p.draw(cr, "Hi", right, 0, 0, 1);
    cairo_destroy(cr);
    b.markDirty();
    BitmapData leftHalf(150, 40);
    // The box is as wide as the bitmap, so right-aligned text ends near column 300. Copying out
    // the first 150 columns lets their alpha be counted alone; the last check proves that the text
    // was drawn at all.
    leftHalf.copyPixels(b, {0, 0, 150, 40}, {0, 0});
    EXPECT_EQ(leftHalf.countAlphaAbove(0), 0u);
    EXPECT_GT(b.countAlphaAbove(0), 20u);
}
