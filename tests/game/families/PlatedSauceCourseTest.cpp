// PlatedSauceCourse: the cod's (XueYuTask3) and the wrap's (MacoTask4) sauce step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/PlatedSauceMoves.hpp"
#include "game/ui/families/PlatedSauceCourse.hpp"
#include "game/ui/macos/MacoTask4.hpp"
#include "game/ui/xueyu/XueYuTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace plated_sauce_test {
namespace {

using game::PlatedSauceCourse;

// What differs between the dishes in the shared sauce tests. The point away must lie more than 510
// from the plate: it is high on the screen, so only the distance keeps the bottle from pouring
// there.
struct SauceDish {
    const char* name;  // for the test's name
    std::string_view food;
    const char* symbol;
    // The bottle each test picks (the one its dish's test picked).
    int tiltBottle, destroyBottle;
    // The bottle's rotation over the plate and while it is carried elsewhere.
    double overPlate, carried;
    // Where the bottle is carried away from the plate (right and high).
    engine::Point away;
};

const SauceDish kCod{"Cod", game::Constant::FOOD_XUE_YU, "XueYuStep3", 1, 2, -24, 0, {1700, 300}};
const SauceDish kWrap{"Wrap", game::Constant::FOOD_MACO, "MacoStep4", 3, 1, 0, 88, {1700, 200}};

// Plays the sauce step of both dishes through one set of tests. ready() brings the step to the
// point where a bottle can be picked; a test then presses one, carries it over the plate and
// checks the tilt, the blobs, the sauce's alpha and the loop sound.
class PlatedSauceCourseTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<SauceDish> {
protected:
    PlatedSauceCourseTest() : KitchenFixture({GetParam().food}) {}

    // Started and the tray in: the bottles take presses.
    std::shared_ptr<PlatedSauceCourse> ready() {
        std::shared_ptr<PlatedSauceCourse> s;
        if (GetParam().food == game::Constant::FOOD_MACO)
            s = hostStep<game::MacoTask4>(GetParam().symbol);
        else
            s = hostStep<game::XueYuTask3>(GetParam().symbol);
        s->start();
        // The wait covers the tray's way in. The places are read only after it, since clips still
        // moving would give points that no longer fit.
        run(1600);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        const SaucePlaces at = placesOf(*s, "diskView");
        plate = at.plate;
        done = at.done;
        return s;
    }

    // Set by ready(), so a test must call it before using either point.
    engine::Point plate, done;
};

TEST_P(PlatedSauceCourseTest, TheBottleTiltsOnlyOverThePlateAddingABlobAndAlphaEveryTickAndNothingAtTheBottomEdge) {
    const SauceDish& d = GetParam();
    auto s = ready();
    pressAt(bottle(*s, d.tiltBottle));
    EXPECT_DOUBLE_EQ(s->dao->rotation(), 87.8);
    EXPECT_EQ(s->step, PlatedSauceCourse::STEP_READY) << "the phase follows on the next tick";
    h.frames(1);
    EXPECT_EQ(s->step, PlatedSauceCourse::STEP_DAO);
    EXPECT_EQ(countStarted("fx_jia_jiang"), 1);
    // Close to the plate but at y 900 or lower on screen: no pour.
    moveTo({plate.x, 920}, 1, 6);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_EQ(s->container->numChildren(), 0);

    moveTo(plate, 1, 5);
    EXPECT_NEAR(s->dao->rotation(), d.overPlate, 1e-9);
    // Both start at 0 and grow together, so 5 blobs would mean an alpha of 0.1. The number of
    // ticks in the move is not assumed: the count is read back first, and ten more frames must
    // then add 10 blobs and 0.2.
    EXPECT_NEAR(s->jiang->alpha(), 0.02 * s->container->numChildren(), 1e-9) << "one blob and 0.02 a tick";
    const int blobs = s->container->numChildren();
    const double alpha = s->jiang->alpha();
    h.frames(10);
    EXPECT_EQ(s->container->numChildren(), blobs + 10);
    EXPECT_NEAR(s->jiang->alpha(), alpha + 0.2, 1e-9);

    moveTo(d.away, 1, 8);  // more than 510 from the plate
    EXPECT_NEAR(s->dao->rotation(), d.carried, 1e-9);
    h.frames(3);
    // Still the count from the ten frames over the plate: neither the way out nor the three frames
    // there added a blob.
    EXPECT_EQ(s->container->numChildren(), blobs + 10) << "none outside";
    moveTo({plate.x, 950}, 1, 8);  // close, but below y 900
    EXPECT_NEAR(s->dao->rotation(), d.carried, 1e-9);
    moveTo(plate, 1, 8);
    EXPECT_NEAR(s->dao->rotation(), d.overPlate, 1e-9);
    releaseAt(plate);
    EXPECT_TRUE(silent("fx_jia_jiang"));
}

TEST_P(PlatedSauceCourseTest, DestroyedWhilePouringItStopsTheLoopAddsNoBlobAndNothingEnds) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pressAt(bottle(*s, GetParam().destroyBottle));
    h.frames(1);
    moveTo(plate, 1, 3);
    s->destroy();
    EXPECT_TRUE(silent("fx_jia_jiang"));
    // Counted after destroy(), so the frames, the move, the release and the tap on Done that
    // follow must leave it unchanged.
    const int blobs = s->container->numChildren();
    h.frames(10);
    moveTo({900, 500}, 1, 4);
    releaseAt({900, 500});
    run(600);
    EXPECT_EQ(s->container->numChildren(), blobs);
    tap(done);
    run(1000);
    EXPECT_EQ(s->container->numChildren(), blobs);
    EXPECT_TRUE(silent("fx_jia_jiang"));
    EXPECT_FALSE(completed);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
    s->destroy();  // again: harmless
}

TEST_P(PlatedSauceCourseTest, ShortPoursDuringAPraiseVoiceSoundTheSauceLoopOnlyWhilePouring) {
    auto s = ready();
    const engine::Point at = bottle(*s, GetParam().tiltBottle);
    expectLoopOnlyWhilePouring(
        "fx_jia_jiang", [&] { pourOver(h, at, plate, 1, false); },
        [&] {
            releaseAt(plate);
            // The next pour has to pick the bottle again, so this waits until the tools are
            // enabled and fails if the limit of 60 runs out first.
            EXPECT_TRUE(h.runUntil([&] { return s->sauce->toolsEnabled(); }, 60));
        });
}

// The dish's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dishes, PlatedSauceCourseTest, ::testing::Values(kCod, kWrap),
                         [](const ::testing::TestParamInfo<SauceDish>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plated_sauce_test
