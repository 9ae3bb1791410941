/*
 * Renders small display trees and compares the pixels with positions, areas and colours worked out
 * by hand. Most tests build a root, pass it to drawn() and then read single pixels or count them
 * by alpha; the hit tests ask the objects directly. The window-frame tests keep a renderer across
 * several frames, with endFrame() between one frame and the next, and check either the target
 * against a fresh drawing or the boxes reported as damaged. Renderer::shared() outlives a single
 * test, so the tests that read its counters reset them first.
 */
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "tests/support/Shapes.hpp"

using namespace engine;

namespace {

using test_support::box;

// Draws the root's content into a fresh transparent canvas.
BitmapData drawn(const DisplayObject& root, int w = 200, int h = 200, const Matrix& m = {}) {
    BitmapData b(w, h);
    b.draw(root, m);
    return b;
}

// Drops the alpha byte so a colour can be checked where the alpha is only known roughly:
// 0x400000FF gives 0x0000FF.
std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }
// The operand is unsigned, so the shift fills with zeros and the result is 0..255.
std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

}  // namespace

TEST(Renderer, RectangleAtAKnownTransformLandsOnItsPixels) {
    auto root = std::make_shared<Sprite>();
    auto r = box(0, 0, 20, 10, 0xFF0000);
    root->addChild(r);
    r->setPosition(30, 40);
    r->setScale(2);
    r->setRotation(90);  // local (u, v) -> (30 - 2v, 40 + 2u)
    BitmapData b = drawn(*root);
    // Scaled by 2 the box is 40 x 20, and the quarter turn makes it 20 wide and 40 high. With v in
    // 0..10, 30 - 2v runs from 30 down to 10, which is why the box lies left of its position.
    EXPECT_EQ(b.countAlphaAbove(0), 20u * 40u);  // x 10..30, y 40..80, edges on whole pixels
    EXPECT_EQ(b.getPixel32(10, 40), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(29, 79), 0xFFFF0000u);
    // One point just past each side: left, right, top, bottom. Right and bottom edges are
    // exclusive, so x = 30 and y = 80 are already empty.
    for (auto [x, y] : {std::pair{9, 60}, {30, 60}, {20, 39}, {20, 80}}) EXPECT_EQ(b.getPixel32(x, y), 0u) << x << "," << y;

    // Alpha multiplies down the tree; invisible objects and the root's own
    // transform are left out.
    auto parent = std::make_shared<Sprite>();
    root->addChild(parent);
    parent->setAlpha(0.5);
    auto half = box(100, 100, 10, 10, 0x0000FF);
    parent->addChild(half);
    half->setAlpha(0.5);
    auto hidden = box(150, 150, 10, 10, 0x00FF00);
    root->addChild(hidden);
    hidden->setVisible(false);
    // Either value would show if it were applied: the offset would push everything off the 200 x
    // 200 canvas, and the alpha would dim the red box, which is still expected to be opaque at its
    // old place.
    root->setPosition(500, 500);
    root->setAlpha(0.1);
    BitmapData b2 = drawn(*root);
    // 0.5 * 0.5 * 255 = 63.75. The colour read back is expected to be full blue even at a quarter
    // alpha, so getPixel32 has to return colour that is not premultiplied.
    EXPECT_NEAR(double(alphaOf(b2.getPixel32(105, 105))), 64, 2);
    EXPECT_EQ(rgb(b2.getPixel32(105, 105)), 0x0000FFu);
    EXPECT_EQ(b2.getPixel32(155, 155), 0u);
    EXPECT_EQ(b2.getPixel32(20, 60), 0xFFFF0000u);
}

TEST(Renderer, DrawMatrixAndClipPlaceTheContent) {
    auto root = std::make_shared<Sprite>();
    root->addChild(box(0, 0, 10, 10, 0x00FF00));
    BitmapData b(50, 50);
    // The clip is in the canvas's coordinates, not the content's: the box lands on x 20..30 and
    // the clip cuts it at 25, leaving 5 columns of 10 pixels. Measured in content coordinates the
    // clip would contain the whole box and cut nothing.
    b.draw(*root, Matrix::translation(20, 5), Rect{0, 0, 25, 50});
    EXPECT_EQ(b.countAlphaAbove(0), 5u * 10u);
    EXPECT_EQ(b.getPixel32(24, 5), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(25, 5), 0u);
}

TEST(Renderer, MaskCutsTheShapeExactlyAndIsNotDrawnItself) {
    auto root = std::make_shared<Sprite>();
    auto art = box(0, 0, 100, 100, 0x0000FF);
    auto m = box(0, 0, 40, 30, 0xFF0000, 0.2);  // colour and alpha of a mask do not matter
    root->addChild(art);
    root->addChild(m);
    m->setPosition(50, 60);
    art->mask = m;
    BitmapData b = drawn(*root);
    EXPECT_EQ(b.countAlphaAbove(0), 40u * 30u);  // 50..90 x 60..90, the mask overlapping the art
    EXPECT_EQ(b.getPixel32(50, 60), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(89, 89), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(90, 90), 0u);
    EXPECT_EQ(b.getPixel32(49, 70), 0u);

    // A rotated polygon as the mask: what shows is the polygon's area, and
    // only inside the polygon.
    auto tri = std::make_shared<Shape>();
    tri->graphics().beginFill(0);
    tri->graphics().drawPolygon({{0, 0}, {80, 0}, {0, 80}});
    tri->graphics().endFill();
    root->addChild(tri);
    tri->setPosition(50, 0);
    // The corners land near (50, 0), (106.6, 56.6) and (-6.6, 56.6): a triangle pointing up, with
    // its long side level at y = 56.6 and its axis at x = 50.
    tri->setRotation(45);
    art->mask = tri;
    BitmapData t = drawn(*root);
    // Triangle of area 3200 rotated about (50, 0): the part of it inside the art.
    double shown = double(t.countAlphaAbove(127));
    EXPECT_GT(shown, 1500);
    EXPECT_LT(shown, 3300);
    EXPECT_EQ(alphaOf(t.getPixel32(50, 40)), 255u);   // on the triangle's axis
    EXPECT_EQ(t.getPixel32(20, 10), 0u);              // left of it
    EXPECT_EQ(t.getPixel32(95, 95), 0u);              // beyond its tip
    // m is no longer a mask, so it is drawn again.
    EXPECT_EQ(rgb(t.getPixel32(70, 80)), 0xFF0000u);
}

TEST(Renderer, LayerWithAlphaChildRevealsOnlyWherePainted) {
    auto root = std::make_shared<Sprite>();
    root->addChild(box(0, 0, 200, 200, 0xFF0000));  // what lies beneath the layer
    auto layer = std::make_shared<Sprite>();
    root->addChild(layer);
    layer->blendMode = BlendMode::Layer;
    layer->addChild(box(0, 0, 200, 100, 0x00FF00));
    auto reveal = std::make_shared<Shape>();
    layer->addChild(reveal);
    reveal->blendMode = BlendMode::Alpha;
    // The almost clear fill gives the child some paint over the whole layer, so the area outside
    // the stroke is kept at 1 % instead of being left to whatever an unpainted area would do.
    reveal->graphics().beginFill(0xFFFFFF, 0.01);
    reveal->graphics().drawRect(0, 0, 200, 100);
    reveal->graphics().endFill();
    // A 40 wide line along y = 50 covers y 30..70, so (100, 50) is inside the stroke and (100, 90)
    // sees the faint fill alone.
    reveal->graphics().lineStyle(40, 0xFFFFFF, 1);
    reveal->graphics().moveTo(50, 50);
    reveal->graphics().lineTo(150, 50);
    BitmapData b = drawn(*root);
    EXPECT_EQ(b.getPixel32(100, 50), 0xFF00FF00u);  // painted: the layer shows whole
    std::uint32_t faint = b.getPixel32(100, 90);     // unpainted: the layer at 1 % over the red
    EXPECT_EQ(alphaOf(faint), 255u);
    // 99 % of the red beneath stays, about 252, and 1 % of the layer's green comes through, about
    // 3.
    EXPECT_GE((faint >> 16) & 0xFF, 250u);
    EXPECT_LE((faint >> 8) & 0xFF, 4u);
    EXPECT_EQ(b.getPixel32(100, 150), 0xFFFF0000u);  // below the layer the background is untouched

    // The reveal child alone, drawn as a picture, is its plain paint.
    BitmapData mask = drawn(*reveal);
    EXPECT_EQ(alphaOf(mask.getPixel32(100, 50)), 255u);
    // 0.01 * 255 = 2.55, so rounding either way stays inside 1..3.
    EXPECT_GE(alphaOf(mask.getPixel32(100, 90)), 1u);
    EXPECT_LE(alphaOf(mask.getPixel32(100, 90)), 3u);
    // Only the stroke's antialiased rim lies between faint and solid.
    EXPECT_LT(mask.countAlphaAbove(15) - mask.countAlphaAbove(200), 300u);
}

TEST(Renderer, WideRoundCappedStrokeCoversItsArea) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(200, 0xFFFFFF, 1, CapStyle::Round, JointStyle::Round);
    s->graphics().moveTo(200, 200);
    s->graphics().lineTo(600, 200);
    auto root = std::make_shared<Sprite>();
    root->addChild(s);
    BitmapData b = drawn(*root, 800, 400);
    // The straight part is 400 x 200 and the two half-round caps make one disc of radius 100:
    // 80000 + 31416 = 111416. The 0.5 % allowed is about 557 pixels, for rounding along the curved
    // edges.
    double expected = 400 * 200 + M_PI * 100 * 100;
    EXPECT_NEAR(double(b.countAlphaAbove(127)), expected, expected * 0.005);
    EXPECT_GT(alphaOf(b.getPixel32(102, 200)), 127u);  // the round cap
    EXPECT_EQ(b.getPixel32(97, 200), 0u);
    // (110, 110) is about 127 from the line's end at (200, 200), beyond the radius of 100, but a
    // square cap would cover it.
    EXPECT_EQ(b.getPixel32(110, 110), 0u);  // the cap is round, not square
    EXPECT_GT(alphaOf(b.getPixel32(400, 101)), 127u);
    EXPECT_EQ(b.getPixel32(400, 98), 0u);
}

TEST(Renderer, PaintedCoverageCountsOnlyOverTheReference) {
    // The reference is a disc; paint covers its left half and the space beside it.
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0x884422);
    disc->graphics().drawCircle(100, 100, 80);
    disc->graphics().endFill();
    auto discRoot = std::make_shared<Sprite>();
    discRoot->addChild(disc);
    BitmapData reference = drawn(*discRoot);
    std::size_t total = reference.countAlphaAbove(15);
    EXPECT_NEAR(double(total), M_PI * 80 * 80, 300);

    auto paint = std::make_shared<Sprite>();
    paint->addChild(box(0, 0, 100, 200, 0xFFFFFF));
    BitmapData painted = drawn(*paint);
    EXPECT_EQ(painted.countAlphaAbove(15), 100u * 200u);
    // Clears paint wherever the reference is transparent. Without this step the ratio would be
    // 20000 / 20106, close to 1, although only half of the disc is painted.
    painted.clearWhereTransparent(reference);
    EXPECT_NEAR(double(painted.countAlphaAbove(15)) / double(total), 0.5, 0.01);
}

TEST(Renderer, BlurSpreadsAlphaBeyondTheShape) {
    auto root = std::make_shared<Sprite>();
    auto dot = std::make_shared<Shape>();
    dot->graphics().beginFill(0xFF3B15);
    dot->graphics().drawCircle(0, 0, 20);
    dot->graphics().endFill();
    dot->setPosition(100, 100);
    root->addChild(dot);
    BitmapData sharp = drawn(*root);
    // The sharp disc ends at y = 120, so alpha found at y = 124 after the filter is set can only
    // come from the blur.
    EXPECT_EQ(sharp.getPixel32(100, 124), 0u);
    dot->filters = {BlurFilter{8, 8, 3}};
    BitmapData soft = drawn(*root);
    EXPECT_GT(alphaOf(soft.getPixel32(100, 124)), 0u);
    // Just inside the old edge alpha is lost to the outside, while the centre, 20 pixels from any
    // edge, is out of the blur's reach and stays opaque.
    EXPECT_LT(alphaOf(soft.getPixel32(100, 119)), 255u);
    EXPECT_EQ(alphaOf(soft.getPixel32(100, 100)), 255u);
    EXPECT_GT(soft.countAlphaAbove(0), sharp.countAlphaAbove(0));
}

TEST(Renderer, ScrollRectClipsAndOffsetsTheContent) {
    auto root = std::make_shared<Sprite>();
    auto view = std::make_shared<Sprite>();
    root->addChild(view);
    view->setPosition(20, 30);
    view->addChild(box(0, 0, 400, 400, 0x333333));
    view->addChild(box(60, 70, 10, 10, 0xFF0000));
    view->scrollRect = Rect{50, 50, 100, 80};
    BitmapData b = drawn(*root, 300, 300);
    // The grey box is larger than the scroll rectangle on every side, so the count is the
    // rectangle's own size. On the canvas it spans x 20..120 and y 30..110.
    EXPECT_EQ(b.countAlphaAbove(0), 100u * 80u);
    // Content point (60, 70) shows at view (10, 20), that is (30, 50) on the canvas.
    EXPECT_EQ(b.getPixel32(30, 50), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(29, 50), 0xFF333333u);
    EXPECT_EQ(b.getPixel32(20, 30), 0xFF333333u);
    EXPECT_EQ(b.getPixel32(19, 30), 0u);
    EXPECT_EQ(b.getPixel32(120, 110), 0u);
}

TEST(Renderer, ChineseCaptionDrawsGlyphs) {
    auto root = std::make_shared<Sprite>();
    for (const char* text : {"请选择厨师", "請選擇廚師"}) {
        auto tf = std::make_shared<TextField>();
        tf->setText(text);
        TextFormat f;
        f.size = 40;
        f.color = 0x202020;
        tf->setFormat(f);
        tf->setBoxSize(300, 60);
        // Takes out the caption of the previous pass, whose ink would otherwise count towards this
        // one and hide a text that draws nothing.
        root->removeChildren();
        root->addChild(tf);
        BitmapData b = drawn(*root, 300, 60);
        // A floor on the solid ink rather than an exact picture, as glyph shapes depend on the
        // font in use.
        EXPECT_GT(b.countAlphaAbove(128), 500u) << text;
        EXPECT_EQ(b.getPixel32(1, 1), 0u) << "the gutter stays clear";
    }
}

// One blend mode with two opaque colours and the pixel expected once both are drawn on a
// transparent canvas.
struct BlendCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and hold
    // letters and digits only.
    const char* name;
    BlendMode mode;
    std::uint32_t below, above;  // 0xRRGGBB, opaque
    std::uint32_t expected;      // 0xAARRGGBB
};

class BlendModes : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendModes, MixWithWhatLiesBeneath) {
    const BlendCase& c = GetParam();
    auto root = std::make_shared<Sprite>();
    root->addChild(box(0, 0, 10, 10, c.below));
    auto top = box(0, 0, 10, 10, c.above);
    top->blendMode = c.mode;
    root->addChild(top);
    BitmapData b = drawn(*root, 10, 10);
    std::uint32_t p = b.getPixel32(5, 5);
    // Goes through alpha, red, green and blue in turn. The tolerance of 1 takes up rounding:
    // multiplying 0x80 by 0x80 gives 128 * 128 / 255 = 64.25, expected as 0x40.
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int((p >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 1) << std::hex << p;
}

// The pairs are picked so the result follows by hand: Add gives 0x40 + 0x30 = 0x70 in each
// channel, and Screen with black changes nothing. Erase and Alpha look at the top box's alpha and
// not its colour: opaque black removes everything under Erase and keeps everything under Alpha.
INSTANTIATE_TEST_SUITE_P(Modes, BlendModes,
                         testing::Values(BlendCase{"Normal", BlendMode::Normal, 0x112233, 0x445566, 0xFF445566},
                                         BlendCase{"Layer", BlendMode::Layer, 0x112233, 0x445566, 0xFF445566},
                                         BlendCase{"Multiply", BlendMode::Multiply, 0x808080, 0xFF8000, 0xFF804000},
                                         BlendCase{"Add", BlendMode::Add, 0x405060, 0x302010, 0xFF707070},
                                         BlendCase{"Screen", BlendMode::Screen, 0x808080, 0x000000, 0xFF808080},
                                         BlendCase{"Erase", BlendMode::Erase, 0x808080, 0x000000, 0x00000000},
                                         BlendCase{"Alpha", BlendMode::Alpha, 0x808080, 0x000000, 0xFF808080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Renderer, CacheAsBitmapNeverChangesTheLookAndFollowsChanges) {
    auto root = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    root->addChild(item);
    item->graphics().beginFill(0x3366CC, 0.8);
    item->graphics().drawEllipse(-20, -10, 40, 20);
    item->graphics().endFill();
    auto child = box(-5, -5, 10, 10, 0xFFFFFF);
    item->addChild(child);
    item->filters = {BlurFilter{6, 6, 2}};
    item->setPosition(50.25, 60.5);
    item->setRotation(20);

    // Draws the same tree without and then with the cache and wants identical pixels, with no
    // tolerance. The flag goes off and on again each time, and the hit expected after the first
    // move means the raster has to survive that. A failed ASSERT leaves only this lambda, so the
    // steps after it still run.
    auto compare = [&](const char* what) {
        item->cacheAsBitmap = false;
        BitmapData plain = drawn(*root);
        item->cacheAsBitmap = true;
        BitmapData cached = drawn(*root);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(plain.getPixel32(x, y), cached.getPixel32(x, y)) << what << " at " << x << "," << y;
    };
    auto& r = render::Renderer::shared();
    compare("first");
    r.resetStats();
    // From (50.25, 60.5) the item moves by exactly 30 and 2, so its fractions stay .25 and .5 and
    // the old raster still fits the pixel grid.
    item->setPosition(80.25, 62.5);  // whole pixels: the raster is reused
    compare("moved");
    EXPECT_EQ(r.stats().cacheHits, 1u);
    EXPECT_EQ(r.stats().cacheMisses, 0u);
    child->setX(5);  // a descendant changed: drawn again
    compare("child moved");
    item->graphics().beginFill(0xFF0000);
    item->graphics().drawRect(0, 0, 5, 5);
    compare("drawing changed");
    item->setAlpha(0.5);  // alpha applies to the cached raster
    compare("alpha");
    // One miss for the moved child and one for the changed drawing; the alpha step adds none
    // because the raster is stored without the item's own alpha.
    EXPECT_EQ(r.stats().cacheMisses, 2u);
    // The fraction goes from .25 to .75, which shifts the antialiased edges, so the old raster
    // would no longer match a plain drawing.
    item->setX(80.75);  // a fraction of a pixel: drawn again at the new place
    compare("sub-pixel");
    EXPECT_EQ(r.stats().cacheMisses, 3u);
}

TEST(Renderer, StageFrameHasTheStageColourAndSize) {
    auto stage = std::make_shared<Stage>(64, 48);
    stage->color = 0x102030;
    stage->addChild(box(10, 10, 5, 5, 0xFFFFFF));
    auto shot = render::Renderer::shared().snapshot(*stage);
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 48);
    EXPECT_EQ(shot->getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(shot->getPixel32(12, 12), 0xFFFFFFFFu);
    // A stage without width still yields a bitmap that can be dereferenced, one of width 0, rather
    // than a null pointer.
    EXPECT_EQ(render::Renderer::shared().snapshot(Stage(0, 10))->width(), 0);
}

TEST(DrawnShapeHitTest, RotatedEllipsePolygonAndBitmapAlpha) {
    auto root = std::make_shared<Sprite>();
    auto ellipse = std::make_shared<Shape>();
    ellipse->graphics().beginFill(0x00FF00);
    ellipse->graphics().drawEllipse(-100, -20, 200, 40);
    ellipse->graphics().endFill();
    root->addChild(ellipse);
    ellipse->setPosition(300, 300);
    ellipse->setRotation(90);  // now tall: 40 wide, 200 high
    // The last argument chooses the test: true asks the drawn outline, false only the bounding
    // box.
    EXPECT_TRUE(ellipse->hitTestPoint(300, 390, true));
    EXPECT_TRUE(ellipse->hitTestPoint(315, 300, true));
    EXPECT_FALSE(ellipse->hitTestPoint(390, 300, true));  // inside the unrotated ellipse only
    // Measured from the centre: (18 / 20)² + (80 / 100)² = 0.81 + 0.64 = 1.45, which is over 1 and
    // so outside the curve, while the box runs over x 280..320 and y 200..400.
    EXPECT_FALSE(ellipse->hitTestPoint(318, 380, true));  // inside the box, outside the curve
    EXPECT_TRUE(ellipse->hitTestPoint(318, 380, false));

    auto poly = std::make_shared<Shape>();
    poly->graphics().beginFill(0);
    poly->graphics().drawPolygon({{0, 0}, {100, 0}, {100, 100}, {50, 40}, {0, 100}});  // a notched square
    poly->graphics().endFill();
    root->addChild(poly);
    EXPECT_TRUE(poly->hitTestPoint(50, 20, true));
    // At x = 95 the slanted edge of the notch lies at y = 94, so this point is still in the
    // polygon, close to its border.
    EXPECT_TRUE(poly->hitTestPoint(95, 90, true));
    EXPECT_FALSE(poly->hitTestPoint(50, 80, true));  // in the notch
    EXPECT_TRUE(poly->hitTestPoint(50, 80, false));

    auto pixels = std::make_shared<BitmapData>(20, 10);
    // Only the left 10 of the 20 columns are filled. At scale 2 the bitmap spans x 500..540, so
    // 510 falls on filled column 5, 530 on empty column 15, and 545 is outside altogether.
    pixels->fillRect({0, 0, 10, 10}, 0xFF000000);
    auto bmp = std::make_shared<Bitmap>(pixels);
    root->addChild(bmp);
    bmp->setPosition(500, 0);
    bmp->setScale(2);
    EXPECT_TRUE(bmp->hitTestPoint(510, 10, true));
    EXPECT_FALSE(bmp->hitTestPoint(530, 10, true));  // a transparent pixel
    EXPECT_TRUE(bmp->hitTestPoint(530, 10, false));
    EXPECT_FALSE(bmp->hitTestPoint(545, 10, false));

    // A mask limits the drawn shape.
    auto m = box(0, 0, 100, 50, 0);
    root->addChild(m);
    poly->mask = m;
    EXPECT_TRUE(poly->hitTestPoint(50, 20, true));
    // Hit above before the mask was set, but the mask ends at y = 50.
    EXPECT_FALSE(poly->hitTestPoint(95, 90, true));
}

// Window frames reuse rasters of steady objects, containers and whole frames;
// whatever changes, each frame must match a frame drawn from scratch.
TEST(Renderer, WindowFramesMatchFreshFramesWhateverChanges) {
    auto stage = std::make_shared<Stage>(160, 120);
    stage->color = 0x204060;
    auto group = std::make_shared<Sprite>();
    stage->addChild(group);
    auto a = box(10, 10, 40, 30, 0xFF8800, 0.7);
    auto b = std::make_shared<Shape>();
    b->graphics().lineStyle(6, 0x00FF00);
    b->graphics().moveTo(0, 0);
    b->graphics().curveTo(30, -20, 60, 0);
    b->setPosition(50, 60);
    group->addChild(a);
    group->addChild(b);
    auto caption = std::make_shared<TextField>();
    caption->setText("面 Flour");
    caption->setBoxSize(120, 40);
    stage->addChild(caption);
    auto masked = box(0, 0, 60, 60, 0xAA00AA);
    auto m = std::make_shared<Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawCircle(30, 30, 25);
    stage->addChild(masked);
    stage->addChild(m);
    masked->mask = m;
    masked->setPosition(90, 50);
    // The mask is a sibling of what it cuts and not its child, so it does not follow along and
    // needs the same position set separately.
    m->setPosition(90, 50);
    // A room seen through a scroll rectangle, with a guest half outside it.
    auto room = std::make_shared<Sprite>();
    room->scrollRect = Rect{10, 5, 70, 50};
    room->setPosition(20, 60);
    auto guest = box(0, 0, 30, 20, 0x22CC88);
    // The scroll rectangle shows content x 10..80 and the guest covers 60..90, so its right 10
    // pixels are cut off.
    guest->setPosition(60, 30);
    room->addChild(box(0, 0, 200, 200, 0xDDCCAA, 0.5));
    room->addChild(guest);
    stage->addChild(room);

    auto& r = render::Renderer::shared();
    r.resetStats();
    // Made once and used by all the checks: partial frames rewrite only what changed, so a new or
    // cleared target would lack the steady parts.
    BitmapData window(160, 120);
    // By default three frames: drawn afresh, then remembered, then from rasters.
    auto check = [&](const char* what, int frames = 3) {
        for (int frame = 0; frame < frames; ++frame) {
            // The target keeps the last frame: only what changed is copied.
            r.renderStage(*stage, window.surface(), {}, true);
            r.endFrame();
            // The renderer wrote straight to the surface, past the bitmap's own methods, so the
            // bitmap has to be told before its pixels are read.
            window.markDirty();
            auto fresh = r.snapshot(*stage);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    std::uint32_t p = window.getPixel32(x, y), q = fresh->getPixel32(x, y);
                    // One level per channel is allowed, since blending through kept rasters can
                    // round differently from drawing everything directly.
                    for (int sh : {0, 8, 16, 24})
                        ASSERT_NEAR(int((p >> sh) & 0xFF), int((q >> sh) & 0xFF), 1)
                            << what << " frame " << frame << " at " << x << "," << y;
                }
        }
    };
    check("still");
    group->setX(3);
    check("container moved by whole pixels");
    b->setX(b->x() + 0.4);
    check("leaf moved by a fraction");
    a->graphics().beginFill(0x0000FF);
    a->graphics().drawRect(0, 0, 8, 8);
    check("drawing changed");
    caption->setText("Sugar 糖");
    check("text changed");
    group->setAlpha(0.5);
    check("alpha changed");
    // Only the mask moves, from 90 to 100; the masked box stays, so pixels inside it have to
    // appear on one side and vanish on the other.
    m->setX(100);
    check("mask moved");
    auto mult = box(0, 0, 160, 30, 0x808080);
    mult->blendMode = BlendMode::Multiply;
    group->addChild(mult);
    check("a child that mixes with the stage below");
    group->removeChild(a);
    check("child removed");
    stage->color = 0xFFFFFF;
    check("stage colour");
    guest->setX(guest->x() - 12.5);
    check("a child moved inside a scroll rectangle");
    room->scrollRect = Rect{18, 5, 70, 50};
    check("the scroll rectangle scrolled");
    // The room now covers 40 x 30 instead of 70 x 50, so what lies behind it has to come back in
    // the strip it gave up.
    room->scrollRect = Rect{18, 5, 40, 30};
    check("the scroll rectangle shrank");
    // The rectangle shows content x 18..58, so the guest vanishes entirely. Nothing is drawn at
    // its new place, yet its old place has to be repainted.
    guest->setX(150);
    check("a child moved out of the scroll rectangle");
    // A leaf moving every frame over steady neighbours: they come from kept rasters.
    for (int i = 0; i < 4; ++i) {
        b->setX(b->x() + 0.3);
        // A single frame per step, because the default three would give the leaf time to settle
        // and be taken from a raster itself.
        check("moving every frame", 1);
    }
    // Without these bounds a renderer that redrew everything on every frame would pass all the
    // pixel checks. Each three-frame check can give one changed and two unchanged frames, so 10 is
    // well below what 14 such checks allow.
    EXPECT_GT(r.stats().cacheHits, 0u);
    EXPECT_GT(r.stats().partialFrames, 10u);
    EXPECT_GT(r.stats().unchangedFrames, 10u);
}

TEST(Renderer, WindowFramesReportOnlyTheBoxesThatChanged) {
    auto stage = std::make_shared<Stage>(400, 200);
    auto a = box(0, 0, 30, 30, 0xFF0000);
    a->setPosition(20, 20);
    stage->addChild(a);
    stage->addChild(box(300, 100, 50, 50, 0x00FF00));
    // A renderer of its own, so nothing remembered from other tests can affect which frames are
    // whole or what is damaged.
    render::Renderer r;
    const render::WindowFrame& first = r.drawWindowFrame(*stage, 400, 200);
    ASSERT_TRUE(first.pixels);
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(first.damage, (std::vector<render::PixelRect>{{0, 0, 400, 200}}));
    r.endFrame();
    EXPECT_TRUE(r.drawWindowFrame(*stage, 400, 200).damage.empty()) << "nothing changed";
    r.endFrame();
    a->setX(120);
    const render::WindowFrame& moved = r.drawWindowFrame(*stage, 400, 200);
    EXPECT_FALSE(moved.whole);
    ASSERT_FALSE(moved.damage.empty());
    // Tells whether a reported box contains the pixel, right and bottom edges excluded. It reads
    // the frame by reference, so it is used before the next frame is drawn.
    auto covers = [&](int x, int y) {
        for (auto& d : moved.damage)
            if (x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height) return true;
        return false;
    };
    EXPECT_TRUE(covers(25, 25)) << "where it was";
    EXPECT_TRUE(covers(140, 45)) << "where it is";
    EXPECT_FALSE(covers(320, 120)) << "its steady neighbour";
    r.endFrame();

    // Inside a scroll rectangle as large as the frame, a moving child damages
    // only where it was and is.
    auto room = std::make_shared<Sprite>();
    room->scrollRect = Rect{0, 0, 400, 200};
    auto guest = box(0, 0, 20, 20, 0x0000FF);
    guest->setPosition(200, 150);
    room->addChild(guest);
    stage->addChild(room);
    // Takes in the damage from adding the room, so that the next frame reports the guest's move
    // alone.
    r.drawWindowFrame(*stage, 400, 200);
    r.endFrame();
    guest->setX(230);
    const render::WindowFrame& inside = r.drawWindowFrame(*stage, 400, 200);
    ASSERT_FALSE(inside.damage.empty());
    int damaged = 0;
    for (auto& d : inside.damage) damaged += d.width * d.height;
    // The old and new places are 20 x 20 each, 800 pixels together, or 1000 if merged into one 50
    // x 20 box. The limit of 8000 accepts either but not the full 80000 of the scroll rectangle.
    EXPECT_LT(damaged, 400 * 200 / 10) << "not the whole scroll rectangle";
    r.endFrame();
    EXPECT_TRUE(r.drawWindowFrame(*stage, 300, 200).whole) << "a new size draws it all";
}

// Particles drawn from shared sprites sit within a pixel of their exact
// drawing, keep their coverage, and partial frames never leave stale pixels.
TEST(Renderer, SpritesOfParticlesLookLikeTheirDrawingWithinAPixel) {
    auto stage = std::make_shared<Stage>(240, 160);
    stage->color = 0x102030;
    std::vector<std::shared_ptr<Shape>> dots;
    for (int i = 0; i < 24; ++i) {
        auto d = std::make_shared<Shape>();
        d->graphics().beginFill(i % 2 ? 0xFFFFFF : 0xFFAA00);
        d->graphics().drawCircle(0, 0, 6);
        d->graphics().endFill();
        if (i % 3 == 0) d->filters = {BlurFilter{3.3, 3.3, 2}};
        d->cacheAsBitmap = true;
        d->cacheAsSprite = true;
        // Six columns and four rows with fractional spacing, so the dots fall at many different
        // sub-pixel offsets. Scale and alpha grow with i and every third dot is blurred, which
        // varies what the sprites have to stand for.
        d->setPosition(12.37 + (i % 6) * 38.1, 15.61 + (i / 6) * 36.3);
        d->setScale(0.8 + 0.05 * i);
        d->setAlpha(0.5 + 0.02 * i);
        stage->addChild(d);
        dots.push_back(d);
    }
    render::Renderer r;
    BitmapData window(240, 160);
    auto compare = [&](const char* what) {
        r.renderStage(*stage, window.surface(), {}, true);
        r.endFrame();
        window.markDirty();
        auto exact = r.snapshot(*stage);
        // Per dot: the same light within 4 %, its centre within a pixel.
        for (auto& d : dots) {
            // A hidden dot adds no light, so its sums would be about zero and the ratios below
            // meaningless.
            if (!d->visible()) continue;
            double cx = d->x(), cy = d->y();
            double sumW = 0, sumE = 0, wx = 0, wy = 0, ex = 0, ey = 0;
            // 17 pixels each way hold the largest dot, of radius 6 * 1.95 = 11.7 at the start, yet
            // stop short of its neighbours, whose centres start over 36 pixels away.
            for (int y = int(cy) - 17; y <= int(cy) + 17; ++y)
                for (int x = int(cx) - 17; x <= int(cx) + 17; ++x) {
                    if (x < 0 || y < 0 || x >= 240 || y >= 160) continue;
                    // Green minus the stage's own 0x20 leaves the light the dot adds, so bare
                    // background weighs nothing. Both dot colours have far more green than the
                    // stage.
                    double w = double((window.getPixel32(x, y) >> 8) & 0xFF) - 0x20;
                    double e = double((exact->getPixel32(x, y) >> 8) & 0xFF) - 0x20;
                    // Sums the light and the light times position; dividing one by the other below
                    // gives the dot's centre of brightness.
                    sumW += w, wx += w * x, wy += w * y;
                    sumE += e, ex += e * x, ey += e * y;
                }
            ASSERT_GT(sumE, 0) << what;
            EXPECT_NEAR(sumW / sumE, 1.0, 0.04) << what;
            EXPECT_NEAR(wx / sumW, ex / sumE, 0.75) << what;
            EXPECT_NEAR(wy / sumW, ey / sumE, 0.75) << what;
        }
        // The window frame equals a frame drawn whole by a fresh renderer.
        render::Renderer cold;
        // The warm window has been patched frame by frame, so a pixel it failed to update would
        // differ from this whole frame. The snapshot cannot serve here, as it is the exact drawing
        // and the sprites may sit up to a pixel away from it.
        const render::WindowFrame& f = cold.drawWindowFrame(*stage, 240, 160);
        const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(f.pixels));
        // Cairo gives the stride in bytes and may pad the rows, so it is turned into 32-bit pixels
        // and used in place of the width.
        const int stride = cairo_image_surface_get_stride(f.pixels) / 4;
        int worst = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 240; ++x)
                for (int sh : {0, 8, 16})
                    worst = std::max(worst, std::abs(int((window.getPixel32(x, y) >> sh) & 0xFF) -
                                                     int((px[y * stride + x] >> sh) & 0xFF)));
        // Cairo's colours are premultiplied, but over an opaque stage that makes no difference, so
        // they compare directly with getPixel32.
        EXPECT_LE(worst, 1) << what;
    };
    compare("first frame");
    // Every dot came from a sprite once. The snapshot taken from the same renderer must add none
    // to this count.
    EXPECT_EQ(r.stats().spritesDrawn, dots.size());
    for (int step = 0; step < 4; ++step) {
        // Only every second dot changes, so steady and moving dots are mixed in each frame. The
        // steps grow from 0.37 to 1.48 pixels, and the fractions keep changing.
        for (std::size_t i = 0; i < dots.size(); i += 2) {
            dots[i]->setPosition(dots[i]->x() + 0.37 * (step + 1), dots[i]->y() - 0.6);
            dots[i]->setScale(dots[i]->scaleX() * 1.013);
            dots[i]->setAlpha(dots[i]->alpha() * 0.97);
        }
        // Shown at steps 0 and 2 and hidden at 1 and 3, so it both disappears and comes back. Its
        // index is odd, so it does not move and visibility is its only change.
        dots[5]->setVisible(step % 2 == 0);
        compare("moving");
    }
}
