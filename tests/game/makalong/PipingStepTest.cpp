/*
 * Plays the macaron's piping step with a finger on the stage and checks when the bag answers, how
 * fast shells are piped and how the bag leaves. The step is hosted alone, with saved data that
 * carries only the colouring. built() hosts it and reads where the bag and the tray stand, and
 * ready() also waits for the bag to arrive; holdOver() and shellAt() need one of the two to have
 * run first. Progress is read from uncompleteIdxs, the numbers of the shells still to pipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "MaKaLongMoves.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask3;


// Where the finger holds the bag (grabbed at its origin) so that the tilted
// nozzle is at p.
engine::Point fingerFor(engine::Point p) { return fingerForTip(p, MaKaLongTask3::NOZZLE, MaKaLongTask3::GRAB_ROTATION); }

class PipingStepTest : public test_support::KitchenFixture {
protected:
    PipingStepTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // Colouring 4 is not a clip's first frame, so the checks for frame 4 can't pass on a clip that
    // was never set.
    std::shared_ptr<game::SavedData> data = [] {
        auto d = std::make_shared<game::SavedData>();
        (*d)["colorIdx"] = 4;
        return d;
    }();

    // The step built, and the bag's and the tray's places read from it.
    std::shared_ptr<MaKaLongTask3> built() {
        auto s = hostWithData<MaKaLongTask3>("MaKaLongStep3", data);
        step_ = s.get();
        bagHome_ = homeOf(*s, "mianHu");
        tray_ = homeOf(*s, "objs");
        return s;
    }
    // Shell n on the stage, the tray at its place.
    engine::Point shellAt(int n) const { return makalong_test::shellAt(*step_, n); }
    std::shared_ptr<MaKaLongTask3> ready() {
        auto s = built();
        // The bag doesn't answer yet at 2200 ms but does at 2700, as the first test shows.
        run(2700);
        return s;
    }
    // Grabs the bag and holds it with the nozzle over p.
    void holdOver(engine::Point p) {
        h.press(bagHome_, 1);
        h.frames(1);
        h.move({bagHome_.x - 20, bagHome_.y}, 1);
        h.frames(1);
        run(250);  // the tilt
        // fingerFor() reckons with the full tilt, so this move has to wait for it; earlier, the
        // nozzle would not be at p. The finger stays down, and letting go is up to the caller.
        h.move(fingerFor(p), 1);
        h.frames(1);
    }
    // Counts any number absent from the list as piped, so n must be 1 to 6.
    static bool piped(const MaKaLongTask3& s, int n) {
        return std::find(s.uncompleteIdxs.begin(), s.uncompleteIdxs.end(), n) == s.uncompleteIdxs.end();
    }

    // The hosted step (owned by the kitchen's host) and its clips' places.
    const MaKaLongTask3* step_ = nullptr;
    engine::Point bagHome_, tray_;
};

TEST_F(PipingStepTest, TheBagAnswersOnlyOnceItHasArrivedAndEverythingShowsTheColouring) {
    auto s = built();
    EXPECT_EQ(s->colorIdx, 4);
    EXPECT_EQ(s->mianHu->getChild<engine::MovieClip>("obj")->currentFrame(), 4);
    for (int i = 1; i <= 6; ++i) {
        auto o = s->objs->getChild<engine::MovieClip>("o" + std::to_string(i));
        EXPECT_EQ(o->currentFrame(), 4);
        EXPECT_DOUBLE_EQ(o->scaleX(), 0);
    }
    EXPECT_DOUBLE_EQ(s->mianHu->x(), bagHome_.x + 1000);
    run(2200);
    EXPECT_FALSE(s->dragCtrller) << "nothing answers before the bag is there";
    EXPECT_TRUE(logs().empty());
    run(500);
    EXPECT_TRUE(s->dragCtrller);
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step3开始"});
    EXPECT_DOUBLE_EQ(s->objs->y(), tray_.y);
}

TEST_F(PipingStepTest, HoldingStillPipesAtOnceThenOneShellPer800MsHighestNumberFirst) {
    auto s = ready();
    // Between shells 2 and 3, 130 from each.
    holdOver({(shellAt(2).x + shellAt(3).x) / 2, shellAt(2).y});
    // The checks fall about 50, 650 and 950 ms after the bag gets there, on both sides of the 800
    // ms between two shells.
    run(50);
    EXPECT_TRUE(piped(*s, 3));
    EXPECT_FALSE(piped(*s, 2));
    EXPECT_EQ(countStarted("fx_ji_mian_hu"), 1);
    run(600);
    EXPECT_FALSE(piped(*s, 2)) << "too soon for a second shell";
    run(300);
    EXPECT_TRUE(piped(*s, 2));
    run(900);
    EXPECT_EQ(s->uncompleteIdxs, (std::vector<int>{1, 4, 5, 6})) << "a piped shell is not piped again";
    EXPECT_NEAR(s->objs->getChildByName("o3")->scaleX(), 1, 1e-9);
}

TEST_F(PipingStepTest, AReleaseSendsTheBagHomeAndAGrabTiltsItAgain) {
    auto s = ready();
    // No shell is in reach here, so all six must still be waiting after the release.
    holdOver({1300, 300});
    EXPECT_NEAR(s->mianHu->rotation(), MaKaLongTask3::GRAB_ROTATION, 1e-9);
    h.release(fingerFor({1300, 300}), 1);
    run(600);
    EXPECT_NEAR(s->mianHu->x(), bagHome_.x, 1e-9);
    EXPECT_NEAR(s->mianHu->y(), bagHome_.y, 1e-9);
    EXPECT_NEAR(s->mianHu->rotation(), 0, 1e-9);
    EXPECT_EQ(s->uncompleteIdxs.size(), 6u);
    holdOver({1300, 300});
    EXPECT_NEAR(s->mianHu->rotation(), MaKaLongTask3::GRAB_ROTATION, 1e-9);
}

TEST_F(PipingStepTest, TheSixthShellEndsTheDragUnderTheFingerAndTheStep) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    holdOver(shellAt(1));
    for (int n = 2; n <= 6; ++n) {
        // Longer than the 800 ms pause, so each shell can be piped as soon as the nozzle reaches
        // it.
        run(850);
        h.move(fingerFor(shellAt(n)), 1);
        h.frames(1);
    }
    run(50);
    ASSERT_TRUE(s->uncompleteIdxs.empty());
    EXPECT_FALSE(s->dragCtrller);
    const double from = s->mianHu->x();
    // The finger goes far to the left, so a bag still following it would lose x instead of gaining
    // it.
    h.move({200, 200}, 1);
    h.frames(1);
    EXPECT_GT(s->mianHu->x(), from) << "the bag no longer follows the finger; it flies off";
    h.release({200, 200}, 1);
    run(1100);
    // The bag was held at its origin, so its x was the finger's x over shell 6; the flight adds
    // 1920 to that.
    EXPECT_NEAR(s->mianHu->x(), fingerFor(shellAt(6)).x + 1920, 1e-6) << "it flew off from where it was";
    run(600);
    EXPECT_NEAR(s->objs->x(), 960, 1e-9);
    EXPECT_EQ(logs().back(), "马卡龙step3结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace makalong_test
