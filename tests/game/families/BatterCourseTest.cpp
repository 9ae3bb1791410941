#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/CourseMoves.hpp"
#include "game/ui/cake/CakeTask1.hpp"
#include "game/ui/families/BatterCourse.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace batter_course_test {
namespace {

using course_moves::bowl;
using course_moves::overBowl;
using course_moves::starsOn;
using course_moves::toolHome;

// The batter bowl of each dish that makes one, one row each: its clip, its
// log events, and whether the whisk vanishes at the end or slides out while
// the bowl turns upright.
struct BatterRow {
    std::string name;
    std::string startLog, endLog;
    bool whiskSlidesOut;
};

class BatterCourseTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<BatterRow> {
protected:
    BatterCourseTest() : KitchenFixture({game::Constant::FOOD_CAKE, game::Constant::FOOD_MA_KA_LONG}) {}

    std::shared_ptr<game::BatterCourse> host(const std::string& name) {
        if (name == "cake") return hostStep<game::CakeTask1>("CakeStep1");
        return hostStep<game::MaKaLongTask1>("MaKaLongStep1");
    }
    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(const game::BatterCourse& s, game::ZonePour& pour) { pourFrom(pour, toolHome(s), overBowl(s)); }
};

TEST_P(BatterCourseTest, PowderSugarTheEggAndWhiskingInCirclesMakeTheBatterAndEndTheStep) {
    const BatterRow& row = GetParam();
    auto s = host(row.name);
    ASSERT_TRUE(s);
    s->start();
    run(1600);
    pourOver(*s, *s->powderPour);
    EXPECT_FALSE(s->powder->parent()) << "the bag and its clip are removed";
    EXPECT_NEAR(s->powderLayer->scaleX(), 1, 0.03);
    ASSERT_EQ(s->step, game::BatterCourse::STEP_SUGAR);
    pourOver(*s, *s->sugarPour);
    EXPECT_NEAR(s->sugarLayer->scaleX(), 1, 0.03);
    ASSERT_EQ(s->step, game::BatterCourse::STEP_EGG);
    ASSERT_EQ(s->eggCrack->state(), game::EggCrack::State::Enabled);
    h.tap(toolHome(*s), 1);
    ASSERT_TRUE(h.runUntil([&] { return s->eggCrack->state() == game::EggCrack::State::Done; }, 100));
    EXPECT_TRUE(s->yolkLayer->visible());
    EXPECT_EQ(countStarted("FX_EGG"), 1);
    ASSERT_EQ(s->step, game::BatterCourse::STEP_JIAO_BAN);
    EXPECT_TRUE(s->musicSymbol->visible()) << "the game shows while the whisk comes in";
    run(1100);

    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    whiskRound(bowl(*s), [&] { return s->whisk->isComplete(); }, 160, 8);
    ASSERT_TRUE(s->whisk->isComplete());
    EXPECT_DOUBLE_EQ(s->completeView->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(s->powderLayer->alpha(), 0.0);
    EXPECT_EQ(logs(), (std::vector<std::string>{row.startLog, row.endLog}));
    // Stars at the bowl, then the completion sound and the step's end.
    EXPECT_EQ(starsOn(*s->view), std::vector<engine::Point>{bowl(*s)});
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    if (row.whiskSlidesOut) {
        EXPECT_TRUE(s->daDanQi->visible()) << "the whisk slides out, it does not vanish";
        const double whiskX = s->daDanQi->x();
        run(600);
        EXPECT_NEAR(s->daDanQi->alpha(), 0, 1e-9);
        EXPECT_GT(s->daDanQi->x(), whiskX) << "it went on to the right";
        EXPECT_NEAR(s->productView->rotation(), 0, 1e-9);
        run(700);
    } else {
        EXPECT_FALSE(s->daDanQi->visible());
        run(1300);
    }
    EXPECT_TRUE(completed);
    // Later moves over the bowl do nothing.
    const engine::Point c = bowl(*s);
    const double r = s->productView->rotation();
    h.press({c.x + 160, c.y}, 1);
    h.move({c.x, c.y + 160}, 1);
    h.move({c.x - 160, c.y}, 1);
    EXPECT_EQ(s->productView->rotation(), r);
}

INSTANTIATE_TEST_SUITE_P(Dishes, BatterCourseTest,
                         ::testing::Values(BatterRow{"cake", "蛋糕step1开始", "蛋糕step1结束", false},
                                           BatterRow{"macarons", "马卡龙step1开始", "马卡龙step1结束", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace batter_course_test
