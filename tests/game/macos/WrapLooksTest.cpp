#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "game/ui/tasks/TaskMaco.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"
#include "tests/support/Looks.hpp"

namespace maco_test {
namespace {

using test_support::Rgb;
using test_support::rgbAt;
using test_support::rgbDistance;

class WrapLooksTest : public test_support::KitchenFixture {
protected:
    WrapLooksTest() : KitchenFixture({game::Constant::FOOD_MACO, game::Constant::FOOD_SHALA}) {}

    std::shared_ptr<engine::MovieClip> shown(const char* symbol, engine::Point at) {
        auto clip = h.library().createClip(symbol);
        EXPECT_TRUE(clip) << symbol;
        if (!clip) return nullptr;
        clip->setPosition(at.x, at.y);
        scene->addChild(clip);
        return clip;
    }
    // The fills `part` is drawn in: the screen over it with it shown and hidden.
    std::set<std::uint32_t> fillsOf(engine::DisplayObject& part, double share) {
        part.setVisible(true);
        h.frames(1);
        auto with = h.screenshot();
        part.setVisible(false);
        h.frames(1);
        auto without = h.screenshot();
        part.setVisible(true);
        if (!with || !without) return {};
        return test_support::fillsOf(*with, *without, part.getBounds(&h.stage()), share);
    }
};

struct Filling {
    int frame;         // of the tray of bowls
    const char* spot;  // on each tortilla
    bool squat;        // crumbs and cubes, not strips
};

// A filling keeps its pieces from the bowl to the tortilla: every fill a
// spot is drawn in is a fill of the bowl's filling (beef crumbs stay brown
// crumbs, tomato cubes stay red cubes with yellow seeds, not pink rings),
// and crumbs and cubes are as wide as they are long.
TEST_F(WrapLooksTest, EachFillingLandsOnTheTortillasAsThePiecesOfItsBowl) {
    for (const Filling f : {Filling{1, "beaf", true}, {2, "x1", true}, {3, "cai", false}, {4, "cheese", true}}) {
        SCOPED_TRACE(f.spot);
        auto tray = shown("MacoBowlTray", {960, 300});
        ASSERT_TRUE(tray);
        tray->gotoAndStop(f.frame);
        const auto bowl = fillsOf(*tray->getChildByName("content"), 0.01);
        scene->removeChild(tray.get());

        auto wrap = shown("MacoOpenWrap", {960, 600});
        ASSERT_TRUE(wrap);
        for (const char* s : {"beaf", "x1", "x2", "x3", "cai", "cheese"}) wrap->getChildByName(s)->setVisible(false);
        auto spot = wrap->getChild<engine::DisplayObjectContainer>(f.spot);
        ASSERT_TRUE(spot);
        const auto pieces = fillsOf(*spot, 0.04);
        EXPECT_FALSE(pieces.empty());
        for (const std::uint32_t c : pieces) EXPECT_TRUE(bowl.count(c)) << std::hex << "fill #" << c << " is not the bowl's";
        if (f.squat)
            for (int i = 0; i < spot->numChildren(); ++i) {
                const engine::Rect b = spot->getChildAt(i)->getBounds(&h.stage());
                EXPECT_LT(std::max(b.width, b.height), 1.7 * std::min(b.width, b.height)) << "piece " << i;
            }
        scene->removeChild(wrap.get());
    }
}

// The bowl of fillings is carried by itself: its filling shows at the top
// of what the finger holds, with no blank board above it.
TEST_F(WrapLooksTest, EachBowlShowsItsFillingAtTheTopOfWhatIsCarried) {
    auto tray = shown("MacoBowlTray", {960, 300});
    ASSERT_TRUE(tray);
    for (int frame = 1; frame <= 4; ++frame) {
        tray->gotoAndStop(frame);
        const engine::Rect all = tray->getBounds(&h.stage());
        const engine::Rect content = tray->getChildByName("content")->getBounds(&h.stage());
        EXPECT_LT(content.top() - all.top(), 0.2 * all.height) << "bowl " << frame;
    }
}

// The dish task's layout pieces under the steps draw nothing, so no empty
// saucer or placemat is left beside the plate of any step.
TEST_F(WrapLooksTest, TheDishTasksLayoutPiecesDrawNothing) {
    auto task = makeDishTask<game::TaskMaco>();
    ASSERT_TRUE(task);
    for (int frame = 1; frame <= 4; ++frame) {
        task->gotoAndStop(frame);
        for (const char* piece : {"diskView", "coffee"}) {
            if (auto o = task->getChildByName(piece)) {
                EXPECT_TRUE(o->getBounds(&h.stage()).isEmpty()) << piece << " on frame " << frame;
            }
        }
    }
}

// Before any swipe the lettuce shows no cut: no straight line runs through
// it, which a long column (or row) of pixels that differ from both sides
// would be.
TEST_F(WrapLooksTest, AWholeLettuceShowsNoCutLine) {
    for (const char* symbol : {"MacoLettuce", "ShaLaShengCai"}) {
        SCOPED_TRACE(symbol);
        auto lettuce = shown(symbol, {960, 540});
        ASSERT_TRUE(lettuce);
        h.frames(1);
        auto shot = h.screenshot();
        ASSERT_TRUE(shot);
        const engine::Rect b = lettuce->getBounds(&h.stage());
        auto seam = [&](engine::Point p, engine::Point side) {
            const Rgb here = rgbAt(*shot, p);
            const Rgb a = rgbAt(*shot, {p.x - side.x, p.y - side.y}), c = rgbAt(*shot, {p.x + side.x, p.y + side.y});
            return rgbDistance(a, c) < 12 && rgbDistance(here, a) > 30;
        };
        // The middle four fifths of each column and each row.
        for (int x = int(b.left() + 0.1 * b.width); x < int(b.right() - 0.1 * b.width); ++x) {
            int n = 0, rows = 0;
            for (int y = int(b.top() + 0.1 * b.height); y < int(b.bottom() - 0.1 * b.height); ++y, ++rows)
                n += seam({double(x), double(y)}, {5, 0});
            EXPECT_LT(n, 0.4 * rows) << "a line down column " << x;
        }
        for (int y = int(b.top() + 0.1 * b.height); y < int(b.bottom() - 0.1 * b.height); ++y) {
            int n = 0, cols = 0;
            for (int x = int(b.left() + 0.1 * b.width); x < int(b.right() - 0.1 * b.width); ++x, ++cols)
                n += seam({double(x), double(y)}, {0, 5});
            EXPECT_LT(n, 0.4 * cols) << "a line along row " << y;
        }
        scene->removeChild(lettuce.get());
    }
}

}  // namespace
}  // namespace maco_test
