#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "game/controller/ExCutterController.hpp"
#include "game/events/ExEvent.hpp"
#include "tests/game/controller/CutPaintFixture.hpp"

namespace {

using cutpaint_test::CutPaintFixture;
using engine::Point;
using game::CutItem;
using game::ExCutterController;
using game::ExEvent;

const double kHexH = 90 * std::sqrt(3.0) / 2;  // half the hexagon's height
const double kHexTop = 100 - kHexH, kHexBottom = 100 + kHexH;

enum class Kind { Rect, Hexagon, Comb };

// Test ingredients, each a sprite holding one filled polygon:
// - Rect: 200 x 100 at (400, 300);
// - Hexagon: radius 90 around (100, 100), the clip turned by 30 degrees;
// - Comb: a concave 300 x 200 block with two notches from the top (x 60..120
//   and 180..240, 140 deep), so parts of its box are transparent.
std::shared_ptr<engine::Sprite> makeIngredient(Kind kind) {
    std::shared_ptr<engine::Sprite> clip;
    switch (kind) {
        case Kind::Rect:
            clip = cutpaint_test::polygonClip({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
            clip->setPosition(400, 300);
            break;
        case Kind::Hexagon: {
            std::vector<Point> hex;
            for (int i = 0; i < 6; ++i)
                hex.push_back({100 + 90 * std::cos(i * M_PI / 3), 100 + 90 * std::sin(i * M_PI / 3)});
            clip = cutpaint_test::polygonClip(hex, 0x33AA44);
            clip->setPosition(800, 350);
            clip->setRotation(30);
            break;
        }
        case Kind::Comb:
            clip = cutpaint_test::polygonClip({{0, 0},
                                               // clang-format off
                                                 {60, 0},
                                                 {60, 140},
                                                 {120, 140},
                                                 {120, 0},
                                                 {180, 0},
                                                 {180, 140},
                                                 {240, 140},
                                                 {240, 0},
                                                 {300, 0},
                                                 {300, 200},
                                                 {0, 200}},
                                                0xDDAA22);
            // clang-format on
            clip->setPosition(300, 550);
            break;
    }
    clip->setName("ingredient");
    return clip;
}

// Alpha of every pixel of a bitmap, row by row.
std::vector<std::uint8_t> alphas(const engine::BitmapData& bmp) {
    std::vector<std::uint8_t> out(std::size_t(bmp.width()) * bmp.height());
    const std::uint8_t* base = bmp.data();
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            std::uint32_t p;
            std::memcpy(&p, base + std::size_t(y) * bmp.stride() + std::size_t(x) * 4, 4);
            out[std::size_t(y) * bmp.width() + x] = std::uint8_t(p >> 24);
        }
    return out;
}

// Pixels whose alpha differs by more than a quarter between two pictures.
std::size_t differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 64;
    return n;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside the polygon (even-odd) or within `margin` of its boundary.
bool nearPolygon(Point p, const std::vector<Point>& poly, double margin) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if (distanceToSegment(p, poly[j], poly[i]) <= margin) return true;
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

struct Seen {
    std::string action;
    Point pt1, pt2, cut1, cut2;
    std::vector<std::string> soundsBefore;  // sounds started when the event came
    bool oldPieceStillShown = false;        // the first item's view still had a parent
};

class CutterFixture : public CutPaintFixture {
protected:
    std::shared_ptr<ExCutterController> makeCutter(std::vector<std::shared_ptr<engine::DisplayObjectContainer>> clips) {
        auto cutter = std::make_shared<ExCutterController>(std::move(clips));
        std::weak_ptr<ExCutterController> weak = cutter;
        cutter->addEventListener(ExCutterController::CUTTER, [this, weak](engine::Event& e) {
            auto* ex = e.as<ExEvent>();
            ASSERT_NE(ex, nullptr);
            Seen s;
            s.action = ex->action();
            for (auto [key, out] : {std::pair{"pt1", &s.pt1}, std::pair{"pt2", &s.pt2},
                                    std::pair{"cut1", &s.cut1}, std::pair{"cut2", &s.cut2}})
                if (const auto* p = ex->field<Point>(key)) *out = *p;
            s.soundsBefore = soundsStarted();
            if (auto c = weak.lock(); c && !c->items.empty()) s.oldPieceStillShown = c->items[0]->view->parent();
            seen.push_back(s);
        });
        return cutter;
    }
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (auto& s : seen) out.push_back(s.action);
        return out;
    }
    std::vector<Seen> seen;
};

// One swipe over one ingredient, in the ingredient's own coordinates; the
// expected pieces' outlines (empty: no cut).
struct SwipeCase {
    const char* name;
    Kind kind;
    Point from, to;
    std::vector<Point> first, second;
};

class CutterSwipes : public CutterFixture, public ::testing::WithParamInterface<SwipeCase> {};

void expectPolygon(const CutItem& item, const std::vector<Point>& expected) {
    auto got = item.vertices();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-6) << "vertex " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-6) << "vertex " << i;
    }
}

TEST_P(CutterSwipes, SplitsTheOutlineAndThePicture) {
    const SwipeCase& c = GetParam();
    auto clip = makeIngredient(c.kind);
    board->addChild(clip);
    const engine::Matrix toStage = clip->concatenatedMatrix();
    const auto before = snapshot();
    auto cutter = makeCutter({clip});

    const Point start = toStage.apply(c.from), end = toStage.apply(c.to);
    cutter->doCut(start, end);

    if (c.first.empty()) {
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(soundsStarted().empty());
        ASSERT_EQ(cutter->items.size(), 1u);
        EXPECT_EQ(cutter->items[0]->view, clip);
        EXPECT_EQ(clip->parent(), board.get());
        return;
    }

    // Events: one cutterPoint with the crossings and the swipe, then validCut.
    ASSERT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "validCut"}));
    const Point c0 = toStage.apply(c.second.front()), c1 = toStage.apply(c.second.back());
    EXPECT_NEAR(seen[0].pt1.x, c0.x, 1e-6);
    EXPECT_NEAR(seen[0].pt1.y, c0.y, 1e-6);
    EXPECT_NEAR(seen[0].pt2.x, c1.x, 1e-6);
    EXPECT_NEAR(seen[0].pt2.y, c1.y, 1e-6);
    EXPECT_EQ(seen[0].cut1, start);
    EXPECT_EQ(seen[0].cut2, end);
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"fx_cut"});

    // Outlines, and the pieces in the clip's place on top of the board.
    ASSERT_EQ(cutter->items.size(), 2u);
    const auto pieces = cutter->items;
    expectPolygon(*pieces[0], c.first);
    expectPolygon(*pieces[1], c.second);
    EXPECT_EQ(clip->parent(), nullptr);
    ASSERT_EQ(board->numChildren(), 2);
    EXPECT_EQ(board->getChildAt(0), pieces[0]->view);
    EXPECT_EQ(board->getChildAt(1), pieces[1]->view);

    // Each piece moved 10 away from the cut line, on its own side, keeping
    // the clip's turn.
    // (The line through the crossings: a nearly vertical swipe cuts exactly
    // vertically.)
    const Point lineDir{c1.x - c0.x, c1.y - c0.y};
    const double lineLen = std::hypot(lineDir.x, lineDir.y);
    for (int i = 0; i < 2; ++i) {
        const auto& v = *pieces[i]->view;
        EXPECT_NEAR(v.rotation(), clip->rotation(), 1e-9);
        const Point d{v.x() - clip->x(), v.y() - clip->y()};
        EXPECT_NEAR(std::hypot(d.x, d.y), 10, 1e-6) << "piece " << i;
        EXPECT_NEAR((d.x * lineDir.x + d.y * lineDir.y) / lineLen, 0, 1e-6) << "piece " << i;
        Point centre{};
        for (auto p : pieces[i]->vertices()) centre = {centre.x + p.x, centre.y + p.y};
        const double n = double(pieces[i]->vertices().size());
        centre = toStage.apply({centre.x / n, centre.y / n});
        EXPECT_GT(d.x * (centre.x - c0.x) + d.y * (centre.y - c0.y), 0) << "piece " << i << " pushed to the wrong side";
    }

    // Moved back into place, the two pieces show the ingredient as it was;
    // only the antialiased seam along the cut may differ.
    for (auto& p : pieces) p->view->setPosition(clip->x(), clip->y());
    const auto joined = alphas(*snapshot());
    const auto original = alphas(*before);
    std::size_t opaqueBefore = 0, opaqueAfter = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        opaqueBefore += original[i] > 128;
        opaqueAfter += joined[i] > 128;
    }
    const double seam = std::hypot(c1.x - c0.x, c1.y - c0.y);
    EXPECT_LE(differing(original, joined), std::size_t(2 * seam + 4));
    EXPECT_GT(opaqueBefore, 5000u);
    EXPECT_NEAR(double(opaqueAfter), double(opaqueBefore), 2 * seam + 4);

    // And each piece alone shows nothing outside its own polygon.
    const engine::Matrix toLocal = toStage.inverted();
    for (int i = 0; i < 2; ++i) {
        pieces[1 - i]->view->setVisible(false);
        const auto bmp = snapshot();
        const auto alone = alphas(*bmp);
        pieces[1 - i]->view->setVisible(true);
        const auto poly = pieces[i]->vertices();
        std::size_t shown = 0, outside = 0;
        for (int y = 0; y < bmp->height(); ++y)
            for (int x = 0; x < bmp->width(); ++x) {
                if (alone[std::size_t(y) * bmp->width() + x] <= 128) continue;
                ++shown;
                if (!nearPolygon(toLocal.apply({x + 0.5, y + 0.5}), poly, 1.5)) ++outside;
            }
        double area = 0;
        for (std::size_t a = 0, b = poly.size() - 1; a < poly.size(); b = a++)
            area += (poly[b].x - poly[a].x) * (poly[b].y + poly[a].y) / 2;
        EXPECT_GT(double(shown), std::abs(area) / 2) << "piece " << i;
        EXPECT_EQ(outside, 0u) << "piece " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutterSwipes,
    // clang-format off
    ::testing::Values(
        SwipeCase{"rect_through",
                  Kind::Rect,
                  {-50, 50},
                  {250, 50},
                  {{0, 0}, {200, 0}, {200, 50}, {0, 50}},
                  {{200, 50}, {200, 100}, {0, 100}, {0, 50}}},
        SwipeCase{"rect_through_vertical",
                  Kind::Rect,
                  {100, -50},
                  {100, 150},
                  {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                  {{100, 0}, {200, 0}, {200, 100}, {100, 100}}},
        SwipeCase{"rect_slanted",
                  Kind::Rect,
                  {-50, 0},
                  {250, 100},
                  {{0, 0}, {200, 0}, {200, 250.0 / 3}, {0, 50.0 / 3}},
                  {{200, 250.0 / 3}, {200, 100}, {0, 100}, {0, 50.0 / 3}}},
        // Wholly inside: lengthened until it passes through.
        SwipeCase{"rect_inside",
                  Kind::Rect,
                  {60, 50},
                  {140, 50},
                  {{0, 0}, {200, 0}, {200, 50}, {0, 50}},
                  {{200, 50}, {200, 100}, {0, 100}, {0, 50}}},
        SwipeCase{"rect_inside_near_vertical",
                  Kind::Rect,
                  {100, 20},
                  {100.5, 80},
                  {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                  {{100, 0}, {200, 0}, {200, 100}, {100, 100}}},
        SwipeCase{"rect_too_short", Kind::Rect, {180, 50}, {220, 50}, {}, {}},
        // Grazing a corner: the second piece would be a 5 x 5 sliver.
        SwipeCase{"rect_grazing_top_right", Kind::Rect, {175, -20}, {215, 20}, {}, {}},
        // The first piece may be smaller: 7 x 7 is kept, 3 x 3 is not.
        SwipeCase{"rect_corner_top_left_7",
                  Kind::Rect,
                  {-20, 27},
                  {27, -20},
                  {{0, 0}, {7, 0}, {0, 7}},
                  {{7, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 7}}},
        SwipeCase{"rect_grazing_top_left_3", Kind::Rect, {-20, 23}, {23, -20}, {}, {}},
        SwipeCase{"rect_along_top_edge", Kind::Rect, {-50, 0}, {250, 0}, {}, {}},
        SwipeCase{"rect_along_left_edge", Kind::Rect, {0, -50}, {0, 150}, {}, {}},
        // Exactly through a corner: three crossings.
        SwipeCase{"rect_through_corner", Kind::Rect, {-50, -50}, {250, 250}, {}, {}},
        SwipeCase{"rect_miss", Kind::Rect, {-50, -40}, {250, -40}, {}, {}},
        SwipeCase{"hexagon_through",
                  Kind::Hexagon,
                  {-50, 100},
                  {250, 100},
                  {{10, kHexTop}, {190, kHexTop}, {190, 100}, {10, 100}},
                  {{190, 100}, {190, kHexBottom}, {10, kHexBottom}, {10, 100}}},
        SwipeCase{"hexagon_inside_diagonal",
                  Kind::Hexagon,
                  {60, 60},
                  {140, 140},
                  {{10, kHexTop}, {kHexTop, kHexTop}, {kHexBottom, kHexBottom}, {10, kHexBottom}},
                  {{kHexTop, kHexTop}, {190, kHexTop}, {190, kHexBottom}, {kHexBottom, kHexBottom}}},
        // Both ends on the transparent corners of the box.
        SwipeCase{"hexagon_transparent_ends", Kind::Hexagon, {15, 26}, {15, 174}, {}, {}},
        SwipeCase{"hexagon_too_short", Kind::Hexagon, {70, 100}, {110, 100}, {}, {}},
        // From notch to notch over the middle tooth: both ends transparent.
        SwipeCase{"comb_transparent_ends", Kind::Comb, {90, 50}, {210, 50}, {}, {}},
        SwipeCase{"comb_inside_bar",
                  Kind::Comb,
                  {30, 170},
                  {270, 170},
                  {{0, 0}, {300, 0}, {300, 170}, {0, 170}},
                  {{300, 170}, {300, 200}, {0, 200}, {0, 170}}},
        SwipeCase{"comb_through_teeth",
                  Kind::Comb,
                  {-50, 50},
                  {350, 50},
                  {{0, 0}, {300, 0}, {300, 50}, {0, 50}},
                  {{300, 50}, {300, 200}, {0, 200}, {0, 50}}}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutterFixture, ReportsBeforeSwappingAndPlaysTheSoundBeforeValidCut) {
    auto clip = makeIngredient(Kind::Rect);
    board->addChild(clip);
    auto cutter = makeCutter({clip});
    cutter->setFxId("fx_cut_xi_hong_shi");
    cutter->doCut({350, 350}, {650, 350});
    ASSERT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "validCut"}));
    EXPECT_TRUE(seen[0].oldPieceStillShown);
    EXPECT_TRUE(seen[0].soundsBefore.empty());
    EXPECT_EQ(seen[1].soundsBefore, std::vector<std::string>{"fx_cut_xi_hong_shi"});
    ASSERT_FALSE(sound_->log().events().empty());
    EXPECT_EQ(sound_->log().events().front().note, "immediate");
}

TEST_F(CutterFixture, PiecesOfASwipeAreNotCutAgainButLaterSwipesCutEveryPiece) {
    auto clip = makeIngredient(Kind::Rect);
    board->addChild(clip);
    const auto before = alphas(*snapshot());
    auto cutter = makeCutter({clip});
    // A horizontal cut, then the same swipe again: its line now runs in the gap
    // between the two pieces.
    cutter->doCut({350, 350}, {650, 350});
    ASSERT_EQ(cutter->items.size(), 2u);
    seen.clear();
    cutter->doCut({350, 350}, {650, 350});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(soundsStarted().size(), 1u);

    // One vertical swipe over both pieces: two reports, one sound, one validCut.
    const auto top = cutter->items[0], bottom = cutter->items[1];
    cutter->doCut({500, 250}, {500, 450});
    ASSERT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "cutterPoint", "validCut"}));
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"fx_cut", "fx_cut"}));
    // The top piece sits 10 higher, the bottom one 10 lower.
    EXPECT_NEAR(seen[0].pt1.y, 290, 1e-6);
    EXPECT_NEAR(seen[1].pt1.y, 410, 1e-6);
    EXPECT_NEAR(seen[1].pt2.y, 360, 1e-6);
    ASSERT_EQ(cutter->items.size(), 4u);
    EXPECT_EQ(board->numChildren(), 4);
    EXPECT_EQ(top->view->parent(), nullptr);
    EXPECT_EQ(bottom->view->parent(), nullptr);
    // List order: the top piece's halves, then the bottom piece's.
    expectPolygon(*cutter->items[0], {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    expectPolygon(*cutter->items[1], {{100, 0}, {200, 0}, {200, 50}, {100, 50}});
    expectPolygon(*cutter->items[2], {{200, 50}, {200, 100}, {100, 100}, {100, 50}});
    expectPolygon(*cutter->items[3], {{100, 100}, {0, 100}, {0, 50}, {100, 50}});

    // Cut from pieces, the four quarters still make up the ingredient.
    for (auto& item : cutter->items) item->view->setPosition(clip->x(), clip->y());
    EXPECT_LE(differing(before, alphas(*snapshot())), 2u * (200 + 100) + 8);
}

TEST_F(CutterFixture, OneSwipeOverTwoIngredientsCutsBothInListOrder) {
    auto a = makeIngredient(Kind::Rect);
    auto b = makeIngredient(Kind::Rect);
    b->setPosition(400, 500);
    board->addChild(a);
    board->addChild(b);
    auto cutter = makeCutter({b, a});
    cutter->doCut({500, 250}, {500, 650});
    ASSERT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "cutterPoint", "validCut"}));
    EXPECT_NEAR(seen[0].pt1.y, 500, 1e-6);  // b first, as listed
    EXPECT_NEAR(seen[1].pt1.y, 300, 1e-6);
    EXPECT_EQ(soundsStarted().size(), 1u);
    EXPECT_EQ(cutter->items.size(), 4u);
}

TEST_F(CutterFixture, DestroyInsideTheReportEndsTheSwipeQuietly) {
    auto a = makeIngredient(Kind::Rect);
    auto b = makeIngredient(Kind::Rect);
    b->setPosition(400, 500);
    board->addChild(a);
    board->addChild(b);
    auto cutter = std::make_shared<ExCutterController>(
        std::vector<std::shared_ptr<engine::DisplayObjectContainer>>{a, b});
    ExCutterController* raw = cutter.get();
    int reports = 0;
    // The handler destroys the cutter and drops its last owner.
    cutter->addEventListener(ExCutterController::CUTTER, [&reports, &cutter, raw](engine::Event&) {
        ++reports;
        raw->destroy();
        cutter.reset();
    });
    raw->doCut({500, 250}, {500, 650});
    EXPECT_EQ(cutter, nullptr);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(soundsStarted().empty());
    // The reported piece was still swapped for its halves; the other is untouched.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), board.get());
    EXPECT_EQ(board->numChildren(), 3);
}

TEST_F(CutterFixture, DoCutFromItsOwnReportIsIgnoredAndDestroyedCuttersDoNothing) {
    auto clip = makeIngredient(Kind::Rect);
    board->addChild(clip);
    auto cutter = makeCutter({clip});
    std::weak_ptr<ExCutterController> weak = cutter;
    cutter->addEventListener(ExCutterController::CUTTER, [weak](engine::Event& e) {
        if (auto c = weak.lock(); c && e.as<ExEvent>()->action() == "cutterPoint") c->doCut({500, 250}, {500, 450});
    });
    cutter->doCut({350, 350}, {650, 350});
    EXPECT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "validCut"}));
    EXPECT_TRUE(h.traced("ignored"));
    EXPECT_EQ(cutter->items.size(), 2u);

    cutter->destroy();
    cutter->destroy();
    seen.clear();
    cutter->doCut({500, 250}, {500, 450});
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(cutter->items.empty());
    EXPECT_EQ(board->numChildren(), 2);  // the pieces stay on screen
}

TEST_F(CutterFixture, APieceHitTestsItsPixelsNotItsMask) {
    // A round ingredient in a square outline: after a cut, a swipe from a
    // transparent corner of a piece to another transparent spot of it cuts
    // nothing, though both lie inside the piece's polygon.
    auto clip = std::make_shared<engine::Sprite>();
    auto disc = std::make_shared<engine::Shape>();
    disc->graphics().beginFill(0xAA2211);
    disc->graphics().drawCircle(100, 100, 100);
    disc->graphics().endFill();
    clip->addChild(disc);
    clip->setPosition(400, 300);
    board->addChild(clip);
    auto cutter = makeCutter({clip});
    cutter->doCut({350, 400}, {650, 400});  // through the middle, horizontally
    ASSERT_EQ(cutter->items.size(), 2u);
    seen.clear();
    // The top piece sits at y 290. From one transparent corner of it to the
    // other, over the drawn disc: both ends lie inside its polygon (its mask)
    // but on no pixel, so the swipe is not lengthened and cuts nothing.
    cutter->doCut({420, 310}, {580, 310});
    EXPECT_TRUE(seen.empty());
    // From its drawn middle it still cuts (lengthened through).
    cutter->doCut({480, 330}, {520, 370});
    EXPECT_EQ(actions(), (std::vector<std::string>{"cutterPoint", "validCut"}));
}

}  // namespace
