/*
 * Plays the seasoning step of the mushroom soup with simulated touches and stepped time, then
 * reads the outcome from the step's display objects, the static GameData fields and the log. Apart
 * from the entrance test and the pure zone check, the tests start from ready() and aim at shakers
 * through shakerAt(). Time given to run() is in milliseconds and adds up over a test, so inserting
 * or reordering a call shifts the moment at which later checks look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MushroomMoves.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace mushroom_test {
namespace {

using game::GameData;
using game::MushroomTask3;
using game::ShakerChoice;

// Both points have y = 600, which is within the zone's limit of 781, so x alone decides: 1050 lies
// between 755 and 1335, while 1500 is past the right bound.
constexpr engine::Point kOverBowl{1050, 600};
constexpr engine::Point kOffBowl{1500, 600};

class SeasonStepTest : public test_support::KitchenFixture {
protected:
    SeasonStepTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
    // The 2600 ms equal the sum the entrance test runs (900 + 700 + 600 + 400) before the tray is
    // home. A shaker tapped earlier is not picked, so a shorter run would make later picks fail.
    std::shared_ptr<MushroomTask3> ready() {
        auto s = hostStep<MushroomTask3>("MushroomStep3");
        run(2600);
        EXPECT_TRUE(s->shakers->isReady());
        return s;
    }
    // Looks the position up at the moment of the call, in stage coordinates. The tray moves during
    // the entrance and after Done, so a stored point would go stale.
    static engine::Point shakerAt(const MushroomTask3& s, int n) {
        return s.tools->getChildByName("t" + std::to_string(n))->localToGlobal({0, 0});
    }
    // The listener is added before the tap so that a completion raised at once is not missed.
    // Pointer 3 keeps this tap apart from fingers 1 and 2, which handle the shakers.
    bool doneTapped(MushroomTask3& s) {
        bool completed = false;
        s.addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
        h.tap(s.btnDone->localToGlobal({0, 0}), 3);
        return h.runUntil([&] { return completed; }, 400);
    }
};

TEST_F(SeasonStepTest, TheBowlThenTheTraySlideInFromTheLeftAndOnlyThenTheShakersAnswer) {
    auto s = hostStep<MushroomTask3>("MushroomStep3");
    const auto& bowlHome = s->posObj.at("soap");
    const auto& trayHome = s->posObj.at("tools");
    EXPECT_EQ(s->tiaoliao->currentFrame(), 4);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->bottle->visible());
    EXPECT_DOUBLE_EQ(s->soap->x(), bowlHome.x - 1920);
    EXPECT_DOUBLE_EQ(s->tools->x(), trayHome.x - 900);
    run(900);
    EXPECT_DOUBLE_EQ(s->soap->x(), bowlHome.x - 1920) << "the bowl waits one second";
    run(700);
    EXPECT_NEAR(s->soap->x(), bowlHome.x, 1e-9);
    run(600);  // the tray is on its way
    // The shaker has to be on the screen already. Otherwise the tap would miss it, and a choice of
    // 0 would prove nothing about the shakers being locked.
    ASSERT_GT(shakerAt(*s, 2).x, 0);
    h.tap(shakerAt(*s, 2), 1);
    EXPECT_EQ(s->shakers->choice(), 0);
    EXPECT_TRUE(logs().empty());
    run(400);
    EXPECT_NEAR(s->tools->x(), trayHome.x, 1e-9);
    // The start entry appears once the tray has arrived: the log is still empty at 2200 ms and
    // holds exactly this line at 2600 ms.
    EXPECT_EQ(logs(), std::vector<std::string>{"马蘑菇汤step3开始"});
}

TEST_F(SeasonStepTest, ShakingInsideTheZoneFadesTheSeasoningInOverOneSecondAndEveryPickStartsAgain) {
    auto s = ready();
    // A press without a release keeps the shaker in the finger, so the moves below drag it in and
    // out of the zone.
    h.press(shakerAt(*s, 2), 1);
    EXPECT_EQ(GameData::soapType, 2) << "written at the pick";
    EXPECT_FALSE(GameData::hasLaJiao);
    EXPECT_EQ(s->tiaoliao->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), 0);
    EXPECT_EQ(s->bottle->currentFrame(), 2);
    EXPECT_TRUE(s->btnDone->visible());
    ASSERT_TRUE(s->shakers->particles());
    // The pick creates the particles, but they start running when the bottle enters the zone.
    EXPECT_FALSE(s->shakers->particles()->isStarting());

    h.move(kOverBowl, 1);
    EXPECT_EQ(s->shakers->objStatus(), ShakerChoice::SHAKING);
    EXPECT_TRUE(s->shakers->particles()->isStarting());
    // The emitter sits 90 left of and 100 below the finger: (1050, 600) gives (960, 700).
    EXPECT_EQ(emitterOf(*s->shakers->particles()), (engine::Point{kOverBowl.x - 90, kOverBowl.y + 100}));
    run(100);
    // The full tilt of -130 takes 200 ms, or 0.65 degrees per millisecond, so the tolerance of 8
    // allows about 12 ms of frame rounding.
    EXPECT_NEAR(s->bottle->rotation(), -65, 8) << "a linear tilt, half-way after 0.1 s";
    run(150);
    EXPECT_DOUBLE_EQ(s->bottle->rotation(), -130);
    run(250);
    // Compared with the step's own count of shaking time, not with the 500 ms run here, so frame
    // rounding cannot upset the tight tolerance.
    EXPECT_NEAR(s->tiaoliao->alpha(), s->shakers->shakeMs() / 1000.0, 1e-12);
    h.move(kOffBowl, 1);
    EXPECT_TRUE(s->shakers->particles()->isPaused());
    const double a = s->tiaoliao->alpha();
    run(500);
    EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), a) << "outside the zone nothing is added";
    EXPECT_DOUBLE_EQ(s->bottle->rotation(), 0);
    h.move(kOverBowl, 1);
    // 1200 ms is more than the 1000 ms a full fade needs, so an alpha of exactly 1 shows that it
    // is capped.
    run(1200);
    EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), 1);
    h.release(kOverBowl, 1);
    run(400);
    EXPECT_FALSE(s->bottle->visible());
    EXPECT_TRUE(s->tools->getChildByName("t2")->visible());

    h.press(shakerAt(*s, 2), 1);
    EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), 0) << "the same shaker again starts from nothing";
    h.release(shakerAt(*s, 2), 1);
}

TEST_F(SeasonStepTest, TheLastPickIsTheSeasoningAndDoneShowsItWholeWithoutWritingAnything) {
    struct Case {
        std::vector<int> picks;
        int soapType;
        bool laJiao;
    };
    const Case cases[] = {
        {{1}, 1, false}, {{2}, 2, false}, {{3}, 3, true}, {{3, 1}, 1, false}, {{1, 3}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.picks));
        // The soup leaves the mustard flag alone, whatever it holds.
        GameData::hasJieMe = true;
        GameData::hasLaJiao = false;
        auto s = ready();
        for (int n : c.picks) {
            h.tap(shakerAt(*s, n), 1);  // picked and let go outside the zone
            run(400);
        }
        EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), 0);
        // Plants values the picks did not leave, so a write by Done would show. For picks {3, 1}
        // the fields hold 0 and true, yet the soup must show frame 1.
        GameData::soapType = 0;
        GameData::hasLaJiao = !c.laJiao;
        EXPECT_TRUE(doneTapped(*s));
        EXPECT_EQ(GameData::soapType, 0) << "Done writes nothing";
        EXPECT_EQ(GameData::hasLaJiao, !c.laJiao);
        EXPECT_TRUE(GameData::hasJieMe);
        EXPECT_EQ(s->tiaoliao->currentFrame(), c.soapType);
        EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), 1);
        EXPECT_FALSE(s->btnDone->visible());
        EXPECT_FALSE(s->bottle->visible());
        EXPECT_EQ(logs().back(), "马蘑菇汤step3结束");
        EXPECT_EQ(starVoices(soundsStarted()), 0) << "no stars";
        // The next case hosts a new step in the same fixture, so the old one is destroyed, taken
        // off the display and released first.
        s->destroy();
        s->view->removeFromParent();
        host->step.reset();
    }
}

TEST_F(SeasonStepTest, PicksWriteTheResultsAtOnceTheLastOneWins) {
    auto s = ready();
    h.tap(shakerAt(*s, 3), 1);
    EXPECT_EQ(GameData::soapType, 3);
    EXPECT_TRUE(GameData::hasLaJiao);
    run(400);
    h.tap(shakerAt(*s, 1), 1);
    EXPECT_EQ(GameData::soapType, 1);
    EXPECT_FALSE(GameData::hasLaJiao);
    run(400);
}

TEST_F(SeasonStepTest, DoneLetsTheTrayLeaveAndTheShakersTakeNoMorePicks) {
    auto s = ready();
    h.tap(shakerAt(*s, 1), 1);
    run(400);
    const double x = s->tools->x();
    EXPECT_TRUE(doneTapped(*s));
    run(600);
    // Measured from the place before Done: the tray goes 800 to the left and fades out.
    EXPECT_NEAR(s->tools->x(), x - 800, 1e-9);
    EXPECT_NEAR(s->tools->alpha(), 0, 1e-9);
    h.tap(shakerAt(*s, 2), 1);
    EXPECT_EQ(GameData::soapType, 1);
}

TEST_F(SeasonStepTest, OnlyTheFingerThatPickedMovesTheShakerAndAPickDuringTheFlightBackTakesOver) {
    auto s = ready();
    h.press(shakerAt(*s, 1), 1);
    h.move(kOverBowl, 1);
    run(200);
    h.move({1100, 500}, 2);  // another finger, not pressed on a shaker
    EXPECT_DOUBLE_EQ(s->bottle->x(), kOverBowl.x);
    h.release({1100, 500}, 2);
    EXPECT_EQ(s->shakers->objStatus(), ShakerChoice::SHAKING) << "another finger's release is not the shaker's";
    h.release(kOverBowl, 1);
    h.frames(2);
    h.press(shakerAt(*s, 3), 2);
    EXPECT_TRUE(s->tools->getChildByName("t1")->visible()) << "the first shaker is back on the tray at once";
    EXPECT_EQ(s->bottle->currentFrame(), 3);
    // Longer than the 400 ms other tests allow for a flight back. The bottle is still visible, so
    // the end of the interrupted flight does not hide the new pick.
    run(500);
    EXPECT_TRUE(s->bottle->visible());
    h.release(shakerAt(*s, 3), 2);
}

TEST_F(SeasonStepTest, DestroyedWhileShakingItHearsNoMoreAndItsParticlesAreGone) {
    auto s = ready();
    h.press(shakerAt(*s, 2), 1);
    h.move(kOverBowl, 1);
    run(300);
    auto ps = s->shakers->particles();
    ASSERT_TRUE(ps);
    s->destroy();
    EXPECT_FALSE(ps->parent());
    // Read after destroy(), so the later comparison covers just the time in which the step should
    // no longer react.
    const double a = s->tiaoliao->alpha();
    h.move(kOffBowl, 1);
    run(300);
    EXPECT_DOUBLE_EQ(s->bottle->x(), kOverBowl.x);
    EXPECT_DOUBLE_EQ(s->tiaoliao->alpha(), a);
    h.release(kOffBowl, 1);
    h.tap(s->btnDone->localToGlobal({0, 0}), 2);
    EXPECT_TRUE(logs().back() != "马蘑菇汤step3结束");
}

// There is no upper bound on y: a point at -500, far above the screen, still counts as inside.
TEST(SoupShakerZone, StrictOnEveryBound) {
    struct Case {
        engine::Point p;
        bool in;
    };
    // clang-format off
    for (const Case c : {Case{{755, 500}, false}, Case{{755.1, 500}, true}, Case{{1334.9, 500}, true},
                         Case{{1335, 500}, false}, Case{{1000, 780.9}, true}, Case{{1000, 781}, false},
                         Case{{1000, -500}, true}})
        // clang-format on
        EXPECT_EQ(MushroomTask3::inZone(c.p), c.in) << c.p.x << ", " << c.p.y;
}

}  // namespace
}  // namespace mushroom_test
