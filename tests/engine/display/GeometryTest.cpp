/*
 * Checks transforms, bounds and hit tests of display objects against numbers worked out by hand.
 * Tests build small trees of sprites, or draw straight into a Graphics, and ask for points or
 * boxes in a chosen space. The y axis runs down the screen, and an object's own point is scaled,
 * then turned, then moved by its position, parent after parent, up to the stage. The helpers
 * compare with a small tolerance because turning and scaling leave rounding errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Graphics.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"

using namespace engine;

namespace {

// The rectangle starts at the local origin and x, y go into the position, so local bounds stay (0,
// 0, w, h) wherever the box stands.
std::shared_ptr<Sprite> box(double w, double h, double x = 0, double y = 0) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

void expectNear(Point a, Point b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void expectRect(Rect a, Rect b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

}  // namespace

// A chain of rotated and scaled parents: points go to the stage and back, and
// land where the transforms say (rotation is clockwise on screen).
struct ChainCase {
    const char* label;
    double outerX, outerY, outerScale, outerRotation;
    double innerX, innerY, innerScaleX, innerScaleY, innerRotation;
    Point local;
    Point global;
};

class TransformChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TransformChain, LocalToGlobalAndBack) {
    const auto& c = GetParam();
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    stage->addChild(outer);
    outer->addChild(inner);
    outer->setPosition(c.outerX, c.outerY);
    outer->setScale(c.outerScale);
    outer->setRotation(c.outerRotation);
    inner->setPosition(c.innerX, c.innerY);
    inner->setScaleX(c.innerScaleX);
    inner->setScaleY(c.innerScaleY);
    inner->setRotation(c.innerRotation);
    expectNear(inner->localToGlobal(c.local), c.global);
    expectNear(inner->globalToLocal(c.global), c.local);
}

// For scaledAndRotated, local (10, 0) doubles to (20, 0), turns by -90 to (0, -20) and moves to
// (20, 20) in the outer sprite; that halves to (10, 10), turns by 180 to (-10, -10) and moves to
// (40, 40).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChain,
    ::testing::Values(
        ChainCase{"translate", 100, 50, 1, 0, 10, 20, 1, 1, 0, {1, 2}, {111, 72}},
        ChainCase{"scaleThenTranslate", 100, 0, 2, 0, 10, 0, 3, 1, 0, {1, 1}, {100 + 2 * (10 + 3), 2}},
        // Outer turned 90 degrees: its +x points down the screen.
        ChainCase{"rotate90", 0, 0, 1, 90, 10, 0, 1, 1, 0, {0, 0}, {0, 10}},
        ChainCase{"rotateBoth", 0, 0, 1, 90, 10, 0, 1, 1, 90, {5, 0}, {-5, 10}},
        ChainCase{"scaledAndRotated", 50, 50, 0.5, 180, 20, 40, 2, 2, -90, {10, 0}, {50 - 0.5 * 20, 50 - 0.5 * (40 - 20)}}),
    [](const auto& info) { return info.param.label; });

TEST(Transform, RotationReadsBackNormalisedAndMatrixRoundTrips) {
    Sprite s;
    s.setRotation(270);
    // Rotation reads back in the range above -180 up to and including 180: 270 - 360 is -90, and
    // -540 + 720 is 180, not -180.
    EXPECT_DOUBLE_EQ(s.rotation(), -90);
    s.setRotation(-540);
    EXPECT_DOUBLE_EQ(s.rotation(), 180);
    s.setPosition(3, 4);
    s.setScaleX(2);
    s.setScaleY(-0.5);
    s.setRotation(30);
    Matrix m = s.transformMatrix();
    Sprite t;
    t.setTransformMatrix(m);
    Matrix back = t.transformMatrix();
    // Matrices are compared, not scales and angles, because a negative scale can be split into
    // scale and rotation in more than one way.
    for (double v : {m.a - back.a, m.b - back.b, m.c - back.c, m.d - back.d, m.tx - back.tx, m.ty - back.ty})
        EXPECT_NEAR(v, 0, 1e-9);
}

TEST(Transform, ZeroScaleIsSafe) {
    auto stage = std::make_shared<Stage>();
    auto s = box(10, 10);
    stage->addChild(s);
    s->setScale(0);
    // Scale 0 leaves no inverse matrix, so there is no true answer to give; what counts is that no
    // infinity or NaN comes out.
    Point p = s->globalToLocal({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_FALSE(s->hitTestPoint(0, 0, true));
}

TEST(Bounds, RotatedAndNestedInAnySpace) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    auto child = box(20, 10, 100, 0);
    stage->addChild(parent);
    parent->addChild(child);
    parent->setPosition(10, 10);
    parent->setScale(2);
    expectRect(child->getBounds(child.get()), {0, 0, 20, 10});
    expectRect(child->getBounds(parent.get()), {100, 0, 20, 10});
    // 100 * 2 + 10 = 210 across and 0 * 2 + 10 = 10 down, with the size doubled. The parent draws
    // nothing itself, so its bounds are the child's.
    expectRect(child->getBounds(stage.get()), {210, 10, 40, 20});
    expectRect(parent->getBounds(stage.get()), {210, 10, 40, 20});
    // Turned 90 degrees the box stands up: its local (0..20, 0..10) becomes
    // (-10..0, 0..20) around the origin.
    child->setPosition(0, 0);
    child->setRotation(90);
    expectRect(child->getBounds(parent.get()), {-10, 0, 10, 20});
    // Width and height are measured in the parent's space, after the child's turn but before the
    // parent's scale of 2.
    EXPECT_NEAR(child->width(), 10, 1e-9);
    EXPECT_NEAR(child->height(), 20, 1e-9);
    // Sibling spaces: the bounds of one object in the space of another.
    auto other = box(1, 1, 50, 50);
    stage->addChild(other);
    expectRect(child->getBounds(other.get()), {(10 - 20) - 50, 10 - 50, 20, 40});
}

TEST(Bounds, StrokeWidensBoundsByHalfItsWidthWithRoundEnds) {
    Shape s;
    s.graphics().lineStyle(4, 0);
    s.graphics().moveTo(0, 0);
    s.graphics().lineTo(100, 0);
    // Half of 4 is added above and below, and the round ends reach 2 past both end points: x runs
    // from -2 to 102.
    expectRect(s.getBounds(nullptr), {-2, -2, 104, 4});
}

TEST(Bounds, SquareAndFlatCapsAndMiterJoins) {
    Graphics g;
    g.lineStyle(10, 0, 1, CapStyle::None);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    expectRect(g.bounds(true), {0, -5, 100, 10});
    g.clear();
    g.lineStyle(10, 0, 1, CapStyle::Square);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    expectRect(g.bounds(true), {-5, -5, 110, 10});
    g.clear();
    // A right angle with a miter join: the corner reaches (105, -5).
    g.lineStyle(10, 0, 1, CapStyle::None, JointStyle::Miter, 3);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, 100);
    expectRect(g.bounds(true), {0, -5, 105, 105});
}

TEST(Bounds, CurvesUseTheirTrueExtremes) {
    Graphics g;
    g.beginFill(0);
    g.drawCircle(50, 50, 10);
    g.endFill();
    expectRect(g.bounds(false), {40, 40, 20, 20}, 1e-9);
    g.clear();
    g.beginFill(0);
    // The control point is at y 100; a quadratic reaches only halfway.
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);
    g.endFill();
    // At t = 0.5 the control point weighs 2 * 0.5 * 0.5, which makes y 50.
    expectRect(g.bounds(false), {0, 0, 100, 50}, 1e-9);
}

struct PointCase {
    const char* label;
    Point p;
    bool inside;
};

class FillRule : public ::testing::TestWithParam<PointCase> {};

// A frame (rectangle with a rectangular hole, even-odd), a circle and a stroked
// open line.
TEST_P(FillRule, ContainsPoint) {
    // Both rectangles belong to one fill, which is what makes the inner one a hole; the circle has
    // a fill of its own. The line style comes last so that the filled shapes carry no outline.
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    g.drawRect(25, 25, 50, 50);
    g.endFill();
    g.beginFill(0);
    g.drawCircle(200, 50, 40);
    g.endFill();
    // Width 10 reaches 5 to each side, so y 4 is hit and y 6 is not; the round cap ends at x 405,
    // which takes in 403.
    g.lineStyle(10, 0);
    g.moveTo(300, 0);
    g.lineTo(400, 0);
    EXPECT_EQ(g.containsPoint(GetParam().p), GetParam().inside);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FillRule,
                         ::testing::Values(PointCase{"frameBody", {10, 10}, true}, PointCase{"hole", {50, 50}, false},
                                           PointCase{"outside", {150, 50}, false},
                                           PointCase{"circleInside", {200, 85}, true},
                                           // Inside the circle's box, outside the circle.
                                           PointCase{"circleCorner", {235, 15}, false},
                                           PointCase{"onStroke", {350, 4}, true},
                                           PointCase{"besideStroke", {350, 6}, false},
                                           PointCase{"roundCap", {403, 0}, true}),
                         [](const auto& info) { return info.param.label; });
// clang-format on

TEST(HitTestPoint, BoxVersusShapeAndScrollRect) {
    auto stage = std::make_shared<Stage>();
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 50);
    s->graphics().endFill();
    stage->addChild(s);
    EXPECT_TRUE(s->hitTestPoint(3, 3, false));
    // (3, 3) is in the circle's box but about 66 from its centre, beyond the radius of 50.
    EXPECT_FALSE(s->hitTestPoint(3, 3, true));
    EXPECT_TRUE(s->hitTestPoint(50, 50, true));
    // A scroll rectangle shows local (40..60, 40..60) at the sprite's place.
    s->scrollRect = Rect{40, 40, 20, 20};
    expectRect(s->getBounds(stage.get()), {0, 0, 20, 20});
    EXPECT_TRUE(s->hitTestPoint(10, 10, true));
    // Stage (30, 30) would be local (70, 70), inside the circle, but falls outside the 20 by 20
    // window.
    EXPECT_FALSE(s->hitTestPoint(30, 30, true));
    expectNear(s->localToGlobal({50, 50}), {10, 10});
}

TEST(HitTestObject, OverlapOfStageBounds) {
    auto stage = std::make_shared<Stage>();
    auto a = box(10, 10, 0, 0);
    auto b = box(10, 10, 9, 9);
    stage->addChild(a);
    stage->addChild(b);
    EXPECT_TRUE(a->hitTestObject(*b));
    b->setX(11);
    EXPECT_FALSE(a->hitTestObject(*b));
}
