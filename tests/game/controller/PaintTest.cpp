#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.hpp"
#include "game/controller/PaintController.hpp"
#include "tests/game/controller/CutPaintFixture.hpp"

namespace {

using cutpaint_test::CutPaintFixture;
using engine::Point;
using game::PaintController;

struct Box {
    double x, y, w, h, alpha;
};

// A layer clip made of filled rectangles (its own coordinates).
std::shared_ptr<engine::Sprite> makeLayer(const std::vector<Box>& boxes, std::uint32_t rgb = 0xEE3311) {
    auto layer = std::make_shared<engine::Sprite>();
    for (const Box& b : boxes) {
        auto s = std::make_shared<engine::Shape>();
        s->graphics().beginFill(rgb, b.alpha);
        s->graphics().drawRect(b.x, b.y, b.w, b.h);
        s->graphics().endFill();
        layer->addChild(s);
    }
    return layer;
}

class PaintFixture : public CutPaintFixture {
protected:
    // The layer on the board at (100, 100), scaled; the controller over it.
    void setUpLayer(const std::vector<Box>& boxes, double scale = 1) {
        layer = makeLayer(boxes);
        layer->setPosition(100, 100);
        layer->setScale(scale);
        board->addChild(layer);
        paint = std::make_shared<PaintController>(layer);
        paint->addEventListener(engine::ProgressEvent::PROGRESS, [this](engine::Event& e) {
            auto* p = e.as<engine::ProgressEvent>();
            ASSERT_NE(p, nullptr);
            progress.push_back({p->bytesLoaded, p->bytesTotal});
        });
    }
    // Paints through points of the layer's own coordinates, `stepMs` apart.
    void stroke(const std::vector<Point>& local, double stepMs = 40) {
        for (Point p : local) {
            h.clock().advance(stepMs);
            paint->doPaint(layer->localToGlobal(p));
        }
    }
    // Alpha on screen at a point of the layer's own coordinates.
    int shownAlpha(Point local) {
        auto bmp = snapshot(1300, 800);
        Point s = layer->localToGlobal(local);
        return alphaAt(*bmp, int(s.x), int(s.y));
    }

    std::shared_ptr<engine::Sprite> layer;
    std::shared_ptr<PaintController> paint;
    std::vector<std::pair<double, double>> progress;  // (covered, opaque) per measurement
};

TEST_F(PaintFixture, SetUpHidesTheLayerAt1PercentAndCountsItsOpaquePixels) {
    setUpLayer({{0, 0, 400, 200, 1}});
    EXPECT_EQ(paint->rect, (engine::Rect{0, 0, 400, 200}));
    EXPECT_EQ(paint->pixels, 400u * 200u);
    EXPECT_EQ(layer->blendMode, engine::BlendMode::Layer);
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), paint->shape);
    EXPECT_EQ(paint->shape->blendMode, engine::BlendMode::Alpha);
    EXPECT_TRUE(std::isnan(paint->percent()));
    EXPECT_FALSE(paint->percent() >= 0.95);
    const int faint = shownAlpha({200, 100});
    EXPECT_GT(faint, 0);
    EXPECT_LE(faint, 4);
}

TEST_F(PaintFixture, TheFirstCallOnlyPlacesTheBrush) {
    setUpLayer({{0, 0, 400, 200, 1}});
    h.clock().advance(500);
    paint->doPaint(layer->localToGlobal({100, 100}));
    EXPECT_LE(shownAlpha({100, 100}), 4);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(std::isnan(paint->percent()));

    // The next call draws from the brush's place, 200 wide with round ends.
    h.clock().advance(150);
    paint->doPaint(layer->localToGlobal({300, 100}));
    EXPECT_EQ(shownAlpha({100, 100}), 255);
    EXPECT_EQ(shownAlpha({200, 5}), 255);
    EXPECT_EQ(shownAlpha({390, 100}), 255);  // inside the round end
    EXPECT_LE(shownAlpha({395, 5}), 4);  // beyond the round end's reach
    EXPECT_EQ(progress.size(), 1u);
}

// Coverage measured on the pixels of real layers. Strokes are in the layer's
// own coordinates, each a list of points painted in one continuous path.
struct CoverCase {
    const char* name;
    std::vector<Box> boxes;
    double scale;
    std::vector<Point> path;
    double expected;
    double tolerance;
};

class PaintCoverage : public PaintFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(PaintCoverage, MeasuresTheRevealedShareOfOpaquePixels) {
    const CoverCase& c = GetParam();
    setUpLayer(c.boxes, c.scale);
    stroke(c.path, 120);
    ASSERT_FALSE(progress.empty());
    EXPECT_NEAR(paint->percent(), c.expected, c.tolerance);
    EXPECT_EQ(progress.back().second, double(paint->pixels));
    if (paint->pixels > 0) {
        EXPECT_DOUBLE_EQ(progress.back().first / progress.back().second, paint->percent());
    }
}

// The brush covers x 0..200 of the layer when it runs down x = 100.
const std::vector<Point> kLeftHalf{{100, -150}, {100, 350}};
const std::vector<Point> kAll{{100, -150}, {100, 350}, {300, 350}, {300, -150}};

INSTANTIATE_TEST_SUITE_P(
    Table, PaintCoverage,
    ::testing::Values(
        CoverCase{"half", {{0, 0, 400, 200, 1}}, 1, kLeftHalf, 0.5, 0.005},
        CoverCase{"whole", {{0, 0, 400, 200, 1}}, 1, kAll, 1.0, 0.0005},
        // Counted in the layer's own units whatever its size on screen.
        CoverCase{"half_of_a_scaled_layer", {{0, 0, 400, 200, 1}}, 0.5, kLeftHalf, 0.5, 0.005},
        // Beside the layer: outside its box, and over the transparent gap
        // between its two parts (x 100..500), never counts.
        CoverCase{"outside_the_box", {{0, 0, 400, 200, 1}}, 1, {{700, -150}, {700, 350}}, 0, 0},
        CoverCase{"over_the_gap", {{0, 0, 100, 300, 1}, {500, 0, 100, 300, 1}}, 1, {{300, -150}, {300, 450}}, 0, 0},
        CoverCase{"gap_and_one_part", {{0, 0, 100, 300, 1}, {500, 0, 100, 300, 1}}, 1,
                  {{300, -150}, {300, 450}, {100, 450}, {100, -150}}, 0.5, 0.005},
        // Faint pixels (alpha 10) are not in the total but count once painted:
        // 400 x 200 opaque plus 400 x 40 faint, all painted.
        CoverCase{"faint_pixels_push_past_1", {{0, 0, 400, 200, 1}, {0, 200, 400, 40, 0.04}}, 1,
                  {{100, -150}, {100, 400}, {300, 400}, {300, -150}}, 1.2, 0.001},
        // Nothing opaque at all: nothing to reveal, and no division by zero.
        CoverCase{"only_faint_pixels", {{0, 0, 400, 200, 0.04}}, 1, kAll, 1.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintFixture, MeasuresOnlyMoreThan100MsAfterTheLastMeasurement) {
    setUpLayer({{0, 0, 400, 200, 1}});
    h.clock().advance(1000);  // long after the construction
    paint->doPaint(layer->localToGlobal({100, -150}));  // the brush; the clock restarts here
    struct Step {
        double advanceMs;
        bool measures;
    };
    const Step steps[] = {{60, false}, {40, false}, {1, true}, {100, false}, {1, true}, {250, true}};
    std::size_t expected = 0;
    double y = -150;
    for (const Step& s : steps) {
        h.clock().advance(s.advanceMs);
        y += 40;
        paint->doPaint(layer->localToGlobal({100, y}));
        expected += s.measures;
        EXPECT_EQ(progress.size(), expected) << "after " << s.advanceMs << " ms";
    }
    // A finger at rest is not measured: the coverage only catches up with
    // the path on the next call.
    const double before = paint->percent();
    h.clock().advance(500);
    paint->doPaint(layer->localToGlobal({300, y}));
    EXPECT_GT(paint->percent(), before);
}

TEST_F(PaintFixture, ThePathNeverEndsSoANewTouchJoinsTheLastOne) {
    setUpLayer({{0, 0, 1000, 200, 1}});
    stroke({{100, 100}, {150, 100}});
    // The finger is lifted and put down far away: the path runs on to it.
    stroke({{900, 100}});
    EXPECT_EQ(shownAlpha({500, 100}), 255);
}

TEST_F(PaintFixture, CompleteShowsTheLayerWholeAndDestroyIsSafeFromTheProgressEvent) {
    setUpLayer({{0, 0, 400, 200, 1}});
    std::weak_ptr<PaintController> weak = paint;
    paint->addEventListener(engine::ProgressEvent::PROGRESS, [this, weak](engine::Event&) {
        auto p = weak.lock();
        if (!p || !(p->percent() >= 0.95)) return;
        p->setComplete();
        p->destroy();
        paint.reset();  // the caller lets go of it too
    });
    auto target = layer;
    stroke({{100, -150}, {100, 350}, {300, 350}}, 120);
    ASSERT_NE(paint, nullptr);  // half covered: not finished yet
    EXPECT_NEAR(paint->percent(), 0.5, 0.005);
    stroke({{300, -150}}, 120);
    EXPECT_EQ(paint, nullptr);
    EXPECT_EQ(target->numChildren(), 1);  // the mask is gone
    EXPECT_EQ(shownAlpha({395, 195}), 255);
}

TEST_F(PaintFixture, AfterDestroyPaintingDoesNothing) {
    setUpLayer({{0, 0, 400, 200, 1}});
    paint->destroy();
    paint->destroy();
    EXPECT_EQ(paint->target, nullptr);
    EXPECT_EQ(paint->matchBmp, nullptr);
    stroke({{100, 100}, {300, 100}}, 200);
    EXPECT_TRUE(progress.empty());
    EXPECT_LE(shownAlpha({200, 100}), 4);  // the mask stays as it was
}

TEST_F(PaintFixture, AnEmptyLayerIsHarmless) {
    setUpLayer({});
    EXPECT_EQ(paint->pixels, 0u);
    stroke({{0, 0}, {100, 100}}, 200);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], (std::pair<double, double>{0, 0}));
    EXPECT_EQ(paint->percent(), 1.0);
}

}  // namespace
