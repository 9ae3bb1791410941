#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Shots.hpp"
#include "tests/support/CourseMoves.hpp"
#include "MaKaLongMoves.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"
#include "game/ui/serveMacarons.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

class MaKaLongTaskTest : public test_support::KitchenFixture {
protected:
    MaKaLongTaskTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::BatterCourse& s, game::ZonePour& pour) {
        pourFrom(pour, course_moves::toolHome(s), course_moves::overBowl(s));
    }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(const game::BatterCourse& s, Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(course_moves::bowl(s), done, radius, maxTurns);
    }

    // A child makes the whole macaron; `shot` (when given) is called
    // mid-action in each step with a name for a picture. With `lateColour`
    // colouring 2 is let go after colouring 3 has landed and Done is tapped
    // while it still flies: colouring 2 is the one the later steps show.
    void cook(const std::function<void(const char*)>& shot = {}, bool lateColour = false);
};

TEST_F(MaKaLongTaskTest, TheDishTableBuildsTheMacaronForFoodIdTwo) {
    EXPECT_EQ(game::DishFactory::taskClassName(2), "TaskMaKaLong");
    EXPECT_TRUE(game::DishFactory::has(2));
}

// A child makes the whole macaron: almond flour, sugar, the egg and the
// whisk; colouring 3 on the dough; six shells piped and baked; fillings
// mocha, cream and chocolate; three decorations. The colouring and the
// fillings travel through the shared data to the decorating plate, the game
// state holds what the hall's plate shows, and the task completes once.
TEST_F(MaKaLongTaskTest, FromTheAlmondFlourToTheDecoratedMacaronsOnTheHallsPlate) { cook(); }

// A colouring let go just before Done still lands, and its colour is the
// one of the shells, the baked shells, the decorating plate and the hall's
// plate; Done does not come back.
TEST_F(MaKaLongTaskTest, AColourLetGoJustBeforeDoneIsTheOneServed) { cook({}, true); }

// Not a check: makes the macaron and renders each step mid-action into
// half-size PNG files in the folder named by LT_SHOTS_DIR, for the
// macaron's notes. Run with --gtest_also_run_disabled_tests.
TEST_F(MaKaLongTaskTest, DISABLED_WritesScreenshotsOfEachStepMidAction) {
    auto shot = test_support::shotsInto(h, "LT_SHOTS_DIR");
    if (!shot) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    cook(shot);
}

void MaKaLongTaskTest::cook(const std::function<void(const char*)>& shot, bool lateColour) {
    const int colour = lateColour ? 2 : 3;
    auto snap = [&](const char* name) {
        if (shot) shot(name);
    };
    auto task = makeDishTask<game::TaskMaKaLong>();
    ASSERT_TRUE(task);
    int completions = 0;
    task->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    task->start();
    run(1100);

    auto s1 = current<game::MaKaLongTask1>(*task);
    ASSERT_TRUE(s1);
    pourOver(*s1, *s1->almondPour);
    pourOver(*s1, *s1->sugarPour);
    snap("macaron-1-poured");
    h.tap(course_moves::toolHome(*s1), 1);
    ASSERT_TRUE(h.runUntil([&] { return s1->step == game::MaKaLongTask1::STEP_JIAO_BAN; }, 100));
    run(1100);
    if (shot) {
        whiskInCircles(*s1, [] { return false; }, 160, 1);
        snap("macaron-1-whisk");
    }
    whiskInCircles(*s1, [&] { return s1->whisk->isComplete(); });
    ASSERT_TRUE(h.runUntil([&] { return task->step == 2; }, 400));

    auto s2 = current<game::MaKaLongTask2>(*task);
    ASSERT_TRUE(s2);
    run(2100);
    snap("macaron-2-colours");
    dragOutOf(h, colourAt(*s2, 3), s2->product->localToGlobal({0, 0}));
    run(1200);
    snap("macaron-2-coloured");
    if (lateColour) {
        dragOutOf(h, colourAt(*s2, 2), s2->product->localToGlobal({0, 0}));
        h.frames(2);  // well inside its flight
    }
    h.tap({s2->btnDone->x(), s2->btnDone->y()}, 1);
    bool doneSeenAgain = false;
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (task->step == 3) return true;
            doneSeenAgain = doneSeenAgain || s2->btnDone->visible();
            return false;
        },
        400));
    EXPECT_FALSE(doneSeenAgain) << "Done stays hidden to the end of the step";
    EXPECT_EQ(s2->mianTuan->type, colour + 1) << "the dough shows the colour that landed last";

    auto s3 = current<game::MaKaLongTask3>(*task);
    ASSERT_TRUE(s3);
    EXPECT_EQ(s3->colorIdx, colour);
    run(2700);
    auto nozzleOver = [&](int n) {
        return fingerForTip(shellAt(*s3, n), game::MaKaLongTask3::NOZZLE, game::MaKaLongTask3::GRAB_ROTATION);
    };
    const engine::Point bag = homeOf(*s3, "mianHu");
    h.press(bag, 1);
    h.frames(1);
    h.move({bag.x - 20, bag.y}, 1);
    run(250);
    for (int n = 1; n <= 6; ++n) {
        h.move(nozzleOver(n), 1);
        run(850);
        if (n == 4) snap("macaron-3-pipe");
    }
    h.release(nozzleOver(6), 1);
    ASSERT_TRUE(h.runUntil([&] { return task->step == 4; }, 400));

    auto s4 = current<game::MaKaLongTask4>(*task);
    ASSERT_TRUE(s4);
    EXPECT_EQ(s4->colorIdx, colour);
    ASSERT_FALSE(s4->rawShells.empty());
    ASSERT_FALSE(s4->bakedShells.empty());
    EXPECT_EQ(s4->rawShells[0]->currentFrame(), colour);
    EXPECT_EQ(s4->bakedShells[0]->currentFrame(), colour);
    run(1600);
    h.press({300, 300}, 1);
    h.move({400, 400}, 1);
    h.release({400, 400}, 1);
    run(550);
    h.tap(s4->switcher->localToGlobal({0, 0}), 1);
    run(2500);
    snap("macaron-4-bake");
    ASSERT_TRUE(h.runUntil([&] { return task->step == 5; }, 400));

    auto s5 = current<game::MaKaLongTask5>(*task);
    ASSERT_TRUE(s5);
    EXPECT_EQ(s5->baseView->currentFrame(), colour);
    run(2600);
    const engine::Point finger =
        fingerForTip(fillSpot(*s5), game::MaKaLongTask5::TIP, game::MaKaLongTask5::TOOL_ROTATION);
    for (int filling : {3, 1, 2}) {
        h.press(fillingAt(*s5, filling), 1);
        h.frames(1);
        run(250);
        for (int i = 0; i < 5; ++i) h.move({finger.x + (i % 2) * 4, finger.y}, 1);
        h.release(finger, 1);
        run(800);
        if (filling == 1) snap("macaron-5-fill");
        run(2200);
    }
    ASSERT_TRUE(h.runUntil([&] { return task->step == 6; }, 400));

    auto s6 = current<game::MaKaLongTask6>(*task);
    ASSERT_TRUE(s6);
    EXPECT_EQ(s6->extraData, task->savedData);
    EXPECT_EQ(s6->mkl->getChild<engine::MovieClip>("baseView")->currentFrame(), colour);
    EXPECT_EQ(s6->mkl->getChild<engine::MovieClip>("jiangliao")->currentFrame(), 3);
    auto hua = task->getChild<engine::DisplayObjectContainer>("bg")->getChildByName("hua");
    ASSERT_TRUE(hua);
    EXPECT_GT(hua->x(), 0);
    run(2100);
    const engine::Point decoItem[] = {decoAt(*s6, 1), decoAt(*s6, 2), decoAt(*s6, 3)};
    const engine::Point done = homeOf(*s6, "btnDone");
    h.tap(decoItem[1], 1);
    run(400);
    h.tap(done, 2);
    run(1100);
    dragOutOf(h, decoItem[2], homeOf(*s6, "plante"));
    run(400);
    snap("macaron-6-decorate");
    h.tap(done, 2);
    run(1100);
    h.tap(decoItem[0], 1);
    run(400);
    h.tap(done, 2);
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 600));
    run(1000);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(task->step, 7);
    EXPECT_EQ(countStarted(game::TaskBase::TASK_COMPLETE_SOUND), 1);
    EXPECT_EQ(game::GameData::mkl_colorIdx, colour);
    EXPECT_EQ(game::GameData::mkl_jiangliao, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(game::GameData::mkl_decos, (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
    EXPECT_NEAR(hua->x(), -756, 1e-9) << "the garland slid out as the finished dish rose";
    const std::vector<std::string> ends = {"马卡龙step1结束", "马卡龙step2结束", "马卡龙step3结束",
                                           "马卡龙step4结束", "马卡龙step5结束", "马卡龙step6结束"};
    std::vector<std::string> logged;
    for (const auto& l : logs())
        if (l.find("结束") != std::string::npos) logged.push_back(l);
    EXPECT_EQ(logged, ends);

    // The hall's plate shows the three macarons from the game state as the
    // finished dish showed them.
    engine::Library front;
    for (const char* file : {"core.json", "customers.json", "book.json", "mainapp.json", "dormant.json", "hall.json"})
        for (auto& e : front.loadFile(engine::testing::Harness::sourceAssets() / "library" / file)) ADD_FAILURE() << e;
    auto plate = front.createClip("Plate_Macarons");
    ASSERT_TRUE(plate);
    game::serveMacarons(plate);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto name = "mkl" + std::to_string(i);
        auto served = plate->getChild<engine::MovieClip>(name);
        auto finished = s6->completedView->getChild<engine::MovieClip>(name);
        ASSERT_TRUE(served && finished);
        EXPECT_EQ(served->getChild<engine::MovieClip>("baseView")->currentFrame(), colour);
        for (const char* layer : {"baseView", "coverView", "jiangliao", "decos"})
            EXPECT_EQ(served->getChild<engine::MovieClip>(layer)->currentFrame(),
                      finished->getChild<engine::MovieClip>(layer)->currentFrame())
                << layer;
    }
}

}  // namespace
}  // namespace makalong_test
