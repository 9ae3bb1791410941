/*
 * Runs one parameterised test of the baking step over four dishes, each described by an OvenRow.
 * host() builds the row's step by name, and the test body drives it through the shared OvenCourse
 * interface: the tray comes in, is dragged to the oven, bakes as the count runs and comes out.
 * What differs between dishes is either a number in the row or one of three callbacks that look at
 * the dish's own layers before, during and after baking. The checks build on one another, because
 * log entries, sounds and stars are counted from the start of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/CourseMoves.hpp"
#include "game/ui/buding/BuDingStep5.hpp"
#include "game/ui/cake/CakeTask3.hpp"
#include "game/ui/families/OvenCourse.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace oven_course_test {
namespace {

using course_moves::starsOn;

// Gives the row callbacks the dish's own class back. The cast is to a reference, so a row paired
// with the wrong step throws std::bad_cast instead of yielding null.
template <class T>
T& as(game::OvenCourse& s) {
    return dynamic_cast<T&>(s);
}

// The baking step of each baked dish, one row each: what the tray carries
// and how it bakes, where it goes into the oven and comes out, whether the
// door sounds and whether the step ends on the tick the time runs out or once
// the tray is out.
struct OvenRow {
    // Selects the step in host() and becomes the suffix of the test's name, so it must be unique
    // and hold only letters, digits or underscores.
    std::string name;
    // Where the finger takes the tray: anywhere drags it.
    enum class Grab { Switch, Tray, Far } grab;
    // How far below its resting y of 946 the tray is built: 1200 puts it at 2146, 1600 at 2546.
    double entryDy;
    bool fadesIn;
    // Where the tray settles in the oven after the release. Its x also holds when the tray comes
    // out, when only y changes to outY.
    engine::Point spot;
    int doorSounds;
    double outY;
    bool endsAtOnce;
    // The single place where stars must appear. For the cake this is at the tray's resting height,
    // y 946; for the others it is where the tray comes out, (spot.x, outY).
    engine::Point stars;
    std::string startLog, endLog;
    // The tray's layers as built, at the baking share a, and baked.
    std::function<void(game::OvenCourse&)> unbaked;
    // Called repeatedly during the count, with a running from 0 towards 1.
    std::function<void(game::OvenCourse&, double a)> baking;
    std::function<void(game::OvenCourse&)> baked;
};

class OvenCourseTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<OvenRow> {
protected:
    // The fixture is given all four foods whichever row runs, since the constructor does not look
    // at the parameter.
    OvenCourseTest()
        : KitchenFixture({game::Constant::FOOD_CAKE, game::Constant::FOOD_MA_KA_LONG, game::Constant::FOOD_PIZZA,
                          game::Constant::FOOD_BU_DING}) {}

    std::shared_ptr<game::OvenCourse> host(const std::string& name) {
        // Macarons and pizza take an earlier choice from saved data. The 5 stored here is what
        // their unbaked callbacks expect to see as frame 5.
        auto data = std::make_shared<game::SavedData>();
        if (name == "cake") return hostStep<game::CakeTask3>("CakeStep3");
        if (name == "macarons") {
            (*data)["colorIdx"] = 5;
            return hostWithData<game::MaKaLongTask4>("MaKaLongStep4", data);
        }
        if (name == "pizza") {
            (*data)["decoIdx"] = 5;
            return hostWithData<game::PizzaTask4>("PizzaStep4", data);
        }
        // Any name not matched above ends here, so a new dish needs its own branch before this
        // line.
        return hostStep<game::BuDingStep5>("BuDingStep5");
    }
};

TEST_P(OvenCourseTest, TheTrayIsDraggedFromAnywhereIntoTheOvenBakedAsTheCountRunsAndComesOut) {
    const OvenRow& row = GetParam();
    auto s = host(row.name);
    ASSERT_TRUE(s);
    // A counter rather than a flag, so that the end of the test can tell one COMPLETE from two.
    int completions = 0;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { ++completions; });
    // Must come before any time runs, as it checks the layers and the tray in their built state.
    row.unbaked(*s);
    EXPECT_NEAR(s->tray->y(), 946 + row.entryDy, 1e-9);
    if (row.fadesIn) {
        EXPECT_DOUBLE_EQ(s->tray->alpha(), 0);
    }
    EXPECT_FALSE(s->doorClose->visible());
    EXPECT_FALSE(s->lightAni->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    run(1600);
    EXPECT_NEAR(s->tray->y(), 946, 1e-9);
    EXPECT_NEAR(s->tray->alpha(), 1, 1e-9);
    EXPECT_EQ(logs(), std::vector<std::string>{row.startLog});

    // The switch is not live while the tray waits: a press on it drags the
    // tray, as a press anywhere does.
    const engine::Point sw = stagePos(*s->switcher);
    // Read after the tray has come to rest; the drag below is measured from this point.
    const engine::Point tray = stagePos(*s->tray);
    const engine::Point grab = row.grab == OvenRow::Grab::Switch ? sw
                               : row.grab == OvenRow::Grab::Tray ? tray
                                                                 : engine::Point{300, 300};
    h.press(grab, 1);
    h.move({grab.x - 100, grab.y - 100}, 1);
    // The tray moves by the finger's travel and does not jump to it: a grab at (300, 300) moved to
    // (200, 200) shifts the tray by -100, however far away it was.
    EXPECT_NEAR(s->tray->x(), tray.x - 100, 1e-9);
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    h.release({grab.x - 100, grab.y - 100}, 1);
    // Still silent right after the release; a door sound is due only once the tray has gone in.
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), 0);
    run(550);
    EXPECT_NEAR(s->tray->x(), row.spot.x, 1e-9);
    EXPECT_NEAR(s->tray->y(), row.spot.y, 1e-9);
    EXPECT_FALSE(s->doorOpen->visible());
    EXPECT_TRUE(s->doorClose->visible());
    EXPECT_EQ(countStarted("fx_kaoxiangmen"), row.doorSounds) << "the door sounds as it closes, or is silent";
    // The tray is dragged once only.
    h.press({300, 300}, 1);
    h.move({400, 400}, 1);
    h.release({400, 400}, 1);
    EXPECT_NEAR(s->tray->x(), row.spot.x, 1e-9);

    h.tap(sw, 1);
    EXPECT_EQ(s->step, game::OvenCourse::STEP_FIRE);
    EXPECT_EQ(s->switcher->currentFrame(), 4);
    EXPECT_TRUE(s->lightAni->visible());
    h.tap(sw, 1);  // a second press does nothing
    std::vector<std::string> shown;
    // The condition doubles as a probe: each time it is polled it records a changed count text and
    // checks the layers, until the oven is idle again.
    ASSERT_TRUE(h.runUntil(
        [&] {
            const std::string t = s->timeTxt->text();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            // The share comes from the time left out of 5000 ms: with 2000 left, a is 1 - 0.4 =
            // 0.6. It is checked only in the fire phase, while that time is running.
            if (s->oven->phase() == game::OvenBake::STEP_FIRE) row.baking(*s, 1 - s->oven->times() / 5000.0);
            return s->oven->phase() == game::OvenBake::STEP_IDLE;
        },
        200));
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // Six texts are shown but only five sounds are played, so the two counts differ by one.
    EXPECT_EQ(countStarted("sd_countdown"), 5);
    EXPECT_TRUE(s->doorOpen->visible());
    EXPECT_FALSE(s->doorClose->visible());
    EXPECT_FALSE(s->lightAni->visible());
    EXPECT_EQ(s->switcher->currentFrame(), 1);
    row.baked(*s);
    if (row.endsAtOnce) {
        // The step ends on that tick, while the tray still goes out.
        EXPECT_EQ(s->step, game::OvenCourse::STEP_IDLE);
        EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
        EXPECT_EQ(starsOn(*s->view), std::vector<engine::Point>{row.stars});
        // The cake's tray starts out from y 513 towards 670, so a y under 600 shows it is still on
        // its way.
        EXPECT_LT(s->tray->y(), 600);
        EXPECT_EQ(logs(), (std::vector<std::string>{row.startLog, row.endLog}));
    } else {
        EXPECT_EQ(countStarted("FX_COMPLETE"), 0) << "the step waits for the tray to come out";
        EXPECT_TRUE(starsOn(*s->view).empty());
        EXPECT_EQ(logs(), std::vector<std::string>{row.startLog});
    }
    // Time for the tray to come out. From here both kinds of row must agree, so the checks that
    // follow are shared.
    run(600);
    EXPECT_NEAR(s->tray->x(), row.spot.x, 1e-9);
    EXPECT_NEAR(s->tray->y(), row.outY, 1e-9);
    EXPECT_EQ(s->step, game::OvenCourse::STEP_IDLE);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    EXPECT_EQ(starsOn(*s->view), std::vector<engine::Point>{row.stars});
    EXPECT_EQ(logs(), (std::vector<std::string>{row.startLog, row.endLog}));
    EXPECT_EQ(s->timeTxt->text(), "0");
    EXPECT_TRUE(h.runUntil([&] { return completions > 0; }, 400));
    // Keeps running after the first COMPLETE so that a second one would be counted.
    run(1300);
    EXPECT_EQ(completions, 1);
}

OvenRow cake() {
    // Designated initialisers must follow the member order of OvenRow. A callback left out would
    // be an empty std::function, which throws when the test calls it.
    return {.name = "cake",
            .grab = OvenRow::Grab::Switch,
            .entryDy = 1200,
            .fadesIn = false,
            .spot = {840, 513},
            .doorSounds = 0,
            .outY = 670,
            .endsAtOnce = true,
            .stars = {840, 946},
            .startLog = "蛋糕step3开始",
            .endLog = "蛋糕step3结束",
            .unbaked = [](game::OvenCourse& s) { EXPECT_EQ(as<game::CakeTask3>(s).bakedLayer->alpha(), 0); },
            .baking =
                [](game::OvenCourse& s, double a) {
                    EXPECT_NEAR(as<game::CakeTask3>(s).bakedLayer->alpha(), a, 1e-12);
                },
            .baked = [](game::OvenCourse& s) { EXPECT_GE(as<game::CakeTask3>(s).bakedLayer->alpha(), 1.0); }};
}

// The six shells on the colouring's frame; the baked ones fade in as the
// raw ones fade out.
OvenRow macarons() {
    return {.name = "macarons",
            .grab = OvenRow::Grab::Far,
            .entryDy = 1600,
            .fadesIn = false,
            .spot = {854, 530},
            .doorSounds = 1,
            .outY = 670,
            .endsAtOnce = false,
            .stars = {854, 670},
            .startLog = "马卡龙step4开始",
            .endLog = "马卡龙step4结束",
            .unbaked =
                [](game::OvenCourse& os) {
                    auto& s = as<game::MaKaLongTask4>(os);
                    ASSERT_EQ(s.rawShells.size(), 6u);
                    ASSERT_EQ(s.bakedShells.size(), 6u);
                    for (const auto& c : s.rawShells) EXPECT_EQ(c->currentFrame(), 5);
                    for (const auto& c : s.bakedShells) {
                        EXPECT_EQ(c->currentFrame(), 5);
                        EXPECT_DOUBLE_EQ(c->alpha(), 0);
                    }
                },
            .baking =
                [](game::OvenCourse& os, double a) {
                    auto& s = as<game::MaKaLongTask4>(os);
                    // One shell stands for its set of six here. The two alphas add up to 1: at a =
                    // 0.6 the baked shell is at 0.6 and the raw one at 0.4.
                    EXPECT_NEAR(s.bakedShells[3]->alpha(), a, 1e-12);
                    EXPECT_NEAR(s.rawShells[3]->alpha(), 1 - a, 1e-12);
                },
            .baked =
                [](game::OvenCourse& os) {
                    auto& s = as<game::MaKaLongTask4>(os);
                    // The tolerance of 0.02 equals 100 ms of the 5000 ms bake, so the last step
                    // need not land exactly on 1.
                    EXPECT_NEAR(s.bakedShells[0]->alpha(), 1, 0.02);
                    EXPECT_NEAR(s.rawShells[0]->alpha(), 0, 0.02);
                }};
}

// Recipe 5's toppings on the tray, which fades in as it rises; the crust
// browns and the toppings swell to full size.
OvenRow pizza() {
    return {.name = "pizza",
            .grab = OvenRow::Grab::Tray,
            .entryDy = 1600,
            .fadesIn = true,
            .spot = {822, 572},
            .doorSounds = 1,
            .outY = 674,
            .endsAtOnce = false,
            .stars = {822, 674},
            .startLog = "披萨step4开始",
            .endLog = "披萨step4结束",
            .unbaked =
                [](game::OvenCourse& os) {
                    auto& s = as<game::PizzaTask4>(os);
                    auto decos = std::dynamic_pointer_cast<engine::MovieClip>(
                        std::dynamic_pointer_cast<engine::MovieClip>(s.liao)->getChildByName("decos"));
                    ASSERT_TRUE(decos);
                    EXPECT_EQ(decos->currentFrame(), 5);
                    EXPECT_DOUBLE_EQ(s.mian->alpha(), 0);
                    EXPECT_DOUBLE_EQ(s.liao->scaleX(), 0.95);
                },
            .baking =
                [](game::OvenCourse& os, double a) {
                    auto& s = as<game::PizzaTask4>(os);
                    EXPECT_NEAR(s.mian->alpha(), a, 1e-12);
                    // The toppings start at 0.95 of full size and gain the last 0.05 with the
                    // share: a = 0.6 gives 0.98.
                    EXPECT_NEAR(s.liao->scaleX(), 0.95 + 0.05 * a, 1e-12);
                },
            .baked = [](game::OvenCourse& os) { EXPECT_NEAR(as<game::PizzaTask4>(os).liao->scaleX(), 1, 0.01); }};
}

// The unbaked custard cross-fades into the baked one.
OvenRow pudding() {
    return {.name = "pudding",
            .grab = OvenRow::Grab::Tray,
            .entryDy = 1600,
            .fadesIn = false,
            .spot = {876, 538},
            .doorSounds = 1,
            .outY = 779,
            .endsAtOnce = false,
            .stars = {876, 779},
            .startLog = "焦糖step5开始",
            .endLog = "焦糖step5结束",
            .unbaked = [](game::OvenCourse& s) { EXPECT_DOUBLE_EQ(as<game::BuDingStep5>(s).afterView->alpha(), 0); },
            .baking =
                [](game::OvenCourse& os, double a) {
                    auto& s = as<game::BuDingStep5>(os);
                    EXPECT_NEAR(s.afterView->alpha(), a, 1e-9);
                    EXPECT_NEAR(s.beforeView->alpha(), 1 - a, 1e-9);
                },
            .baked = [](game::OvenCourse& s) { EXPECT_NEAR(as<game::BuDingStep5>(s).afterView->alpha(), 1, 0.02); }};
}

// Calls the four row functions once to make the parameters; the lambda turns each row's name into
// the test's suffix, so a failure shows its dish.
INSTANTIATE_TEST_SUITE_P(Dishes, OvenCourseTest, ::testing::Values(cake(), macarons(), pizza(), pudding()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace oven_course_test
