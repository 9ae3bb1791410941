/*
 * Drives the first steak step through its fixed order: five hammer blows, then salt, then pepper,
 * then the completion event. The fixture brings the step to a known point (board in, or salt
 * ready) and each test goes on from there with touches, checking counters, clips, sounds and
 * hints. Waits matter throughout, because a tap made during a swing is ignored and a shaker can be
 * picked up only once it has arrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/DishFactory.hpp"
#include "game/ui/beafs/BeafTask1.hpp"
#include "game/ui/tasks/TaskBeaf.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace beaf_test {
namespace {

using game::BeafTask1;

// Right of the steak: the way there from the shakers' place stays outside.
constexpr engine::Point kBesideSteak{1500, 200};

class BeafStep1Test : public test_support::KitchenFixture {
protected:
    BeafStep1Test() : KitchenFixture({game::Constant::FOOD_BEAF}) {}

    // Waits for the entrance before aiming: the steak starts 2000 above its resting place, so a
    // position read earlier would send every later tap to the wrong spot.
    std::shared_ptr<BeafTask1> started() {
        auto s = hostStep<BeafTask1>("BeafStep1");
        s->start();
        run(2300);  // the board and the steak are in
        aim(*s);
        return s;
    }
    // The places the fingers aim at, read from the step's clips: the steak at
    // rest, and the shakers' home (the salt's; the pepper comes to the same).
    void aim(const BeafTask1& s) {
        steak = stagePos(*s.beaf);
        const auto& home = s.posObj.at("salt");
        // The stored home is in the view's coordinates while touches are in stage coordinates,
        // hence the conversion.
        shakerHome = s.view->localToGlobal({home.x, home.y});
        // Above the steak, where the shaker stands for its grains to come down on it.
        overSteak = {steak.x, steak.y - 240};
    }
    // One blow: a tap on the steak and the second the hammer takes.
    void blow() {
        tap(steak);
        run(1100);
    }
    // Five blows are the only way to the salt, so this plays them all. It checks with EXPECT, as
    // ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<BeafTask1> atSalt() {
        auto s = started();
        for (int i = 0; i < BeafTask1::HITS; ++i) blow();
        run(1200);  // stars, 0.5 s, the shaker slides in
        EXPECT_TRUE(s->saltPour->isEnabled());
        return s;
    }
    // Needs a shaker that is enabled and at home, because the drag starts from there. The release
    // comes after completion, so the pour ends under the finger.
    void pourToTheEnd(game::ZonePour& pour) {
        dragHold(shakerHome, overSteak);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 200));
        releaseAt(overSteak);
    }

    // Set by aim(), so they can be used only after started(); tests that call hostStep directly
    // must not rely on them.
    engine::Point steak, shakerHome, overSteak;
};

TEST_F(BeafStep1Test, BuiltOutOfViewWithTheToolsHiddenAndTheDentLayerThird) {
    auto s = hostStep<BeafTask1>("BeafStep1");
    EXPECT_DOUBLE_EQ(s->ban->y(), s->posObj["ban"].y + 1200);
    EXPECT_DOUBLE_EQ(s->beaf->y(), s->posObj["beaf"].y - 2000);
    EXPECT_EQ(s->beaf->currentFrame(), 1);
    for (auto* o : {s->hammer.get(), s->mark.get(), s->salt.get(), s->heiHuJiao.get(), s->d_salt.get(),
                    s->d_heiHuJiao.get(), s->saltAni.get(), s->heiHuJiaoAni.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_EQ(s->view->getChildIndex(s->markLayer.get()), 2);
    EXPECT_FALSE(s->markLayer->mouseEnabled());
    EXPECT_EQ(s->step, BeafTask1::STEP_BEAF);

    s->start();
    EXPECT_EQ(logs().back(), "牛排step1");
    run(2300);
    EXPECT_DOUBLE_EQ(s->ban->y(), s->posObj["ban"].y);
    EXPECT_DOUBLE_EQ(s->beaf->y(), s->posObj["beaf"].y);
    EXPECT_TRUE(s->takesTaps());
}

TEST_F(BeafStep1Test, FiveBlowsLeaveFiveDentsAndTapsDuringABlowOrAfterTheFifthDoNothing) {
    auto s = started();
    tap(steak);
    // Lets the first swing get under way, so that the next tap falls inside it. The count of 1
    // below shows that such a tap is dropped and not kept for later.
    h.frames(2);
    EXPECT_FALSE(s->takesTaps());
    tap(steak);  // during the swing
    run(1100);
    EXPECT_EQ(s->hitCount, 1);
    EXPECT_EQ(s->holder->numChildren(), 1);
    EXPECT_EQ(s->beaf->currentFrame(), 1) << "the steak's squash ends back on its resting frame";
    EXPECT_TRUE(s->takesTaps());

    for (int i = 1; i < BeafTask1::HITS; ++i) blow();
    EXPECT_EQ(s->hitCount, 5);
    EXPECT_FALSE(s->takesTaps());
    blow();
    EXPECT_EQ(s->hitCount, 5) << "no sixth blow";
    EXPECT_EQ(s->holder->numChildren(), 5);
    // Two containers are checked: holder keeps the flashes, faded to alpha 0 but still children,
    // while dents keeps the visible prints. Both therefore count five.
    EXPECT_DOUBLE_EQ(s->holder->getChildAt(0)->alpha(), 0) << "the blows' flashes fade but stay";
    ASSERT_TRUE(s->dents);
    ASSERT_EQ(s->dents->numChildren(), 5) << "every blow leaves a lasting print";
    EXPECT_DOUBLE_EQ(s->dents->getChildAt(0)->alpha(), 1);
    EXPECT_TRUE(s->dents->getChildAt(0)->visible());
    int voices = 0;
    // With a start position of 0, rfind matches only at the beginning, so this counts the ids that
    // start with sd_great.
    for (const auto& id : soundsStarted()) voices += id.rfind("sd_great", 0) == 0;
    EXPECT_EQ(voices, 1) << "the stars come with one voice";
    EXPECT_EQ(s->step, BeafTask1::STEP_SALT);
}

TEST_F(BeafStep1Test, TheFirstTapHintPointsLowerThanTheLaterOnesAndThePepperWaitsForARelease) {
    using Kind = game::HintController::HintKind;
    auto hints = game::HintController::getInstance();
    auto s = started();
    run(600);
    auto finger = hints->finger(Kind::Click);
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->visible());
    EXPECT_NEAR(finger->x(), BeafTask1::FIRST_TAP_HINT.x, 1e-9);
    EXPECT_NEAR(finger->y(), BeafTask1::FIRST_TAP_HINT.y, 1e-9);
    tap(steak);
    EXPECT_FALSE(finger->visible()) << "a blow takes the hint away";
    // The blow's 1100 ms come first, then the same 600 ms after which the first hint was seen.
    run(1100 + 600);
    EXPECT_TRUE(finger->visible());
    EXPECT_NEAR(finger->y(), BeafTask1::TAP_HINT.y, 1e-9);

    for (int i = 1; i < BeafTask1::HITS; ++i) blow();
    run(1200);
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 1u) << "the salt's hint waits 1000 ms";
    dragHold(shakerHome, overSteak);
    ASSERT_TRUE(h.runUntil([&] { return s->saltPour->isComplete(); }, 200));
    releaseAt(overSteak);
    run(1200);
    ASSERT_TRUE(s->pepperPour->isEnabled());
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 0u) << "no hint when the pepper arrives";
    // A press and release too short to season anything is enough to schedule the pepper's hint.
    tap(shakerHome);
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 1u) << "after a release it comes in 2000 ms";
}

TEST_F(BeafStep1Test, SaltPourTimeCarriesOverHoldsAndItsLoopStopsAtEachRelease) {
    auto s = atSalt();
    ASSERT_TRUE(s->saltPour->particles()) << "made when the shaker is enabled";

    dragHold(shakerHome, overSteak);
    EXPECT_EQ(s->saltPour->objStatus(), game::ZonePour::POURING);
    EXPECT_EQ(countStarted("fx_dao_yan"), 1);
    EXPECT_TRUE(s->d_salt->visible()) << "the salt's grains show from the first touch";
    run(1000);
    releaseAt(overSteak);
    // The amount is kept to compare with the alpha. The shaker pours for 3000 in all, so a time of
    // 1200 would give 1200 / 3000 = 0.4.
    const int first = s->saltPour->times();
    EXPECT_GE(first, 900);
    EXPECT_NEAR(s->d_salt->alpha(), first / 3000.0, 1e-9) << "the grains fade in with the pour";
    EXPECT_FALSE(s->d_heiHuJiao->visible()) << "no pepper yet";
    EXPECT_TRUE(silent("fx_dao_yan"));
    run(600);
    EXPECT_NEAR(s->salt->x(), shakerHome.x, 1) << "released over the steak, it still flies home";
    EXPECT_NEAR(s->salt->rotation(), 0, 1e-9);

    // The second hold has only the rest to pour: after about 1000 of 3000, some 2000 are left. The
    // loop has to start anew, which makes its count 2.
    dragHold(shakerHome, overSteak);
    EXPECT_EQ(countStarted("fx_dao_yan"), 2);
    ASSERT_TRUE(h.runUntil([&] { return s->saltPour->isComplete(); }, 100));
    EXPECT_EQ(s->step, BeafTask1::STEP_NOTHING);
    EXPECT_DOUBLE_EQ(s->d_salt->alpha(), 1) << "all the salt is on the steak";
    EXPECT_TRUE(silent("fx_dao_yan"));
    // The pour ended under the finger: later moves do nothing.
    const double x = s->salt->x();
    moveTo(kBesideSteak, 1, 2);
    EXPECT_GT(s->salt->x(), x) << "flying off to the right, not following the finger";
    releaseAt(kBesideSteak);
    run(600);
    EXPECT_FALSE(s->salt->parent()) << "the salt leaves the view";
    EXPECT_EQ(s->step, BeafTask1::STEP_HEI_HU_JIAO);
}

TEST_F(BeafStep1Test, ShortPoursDuringAPraiseVoiceSoundTheShakersLoopsOnlyWhilePouring) {
    auto s = atSalt();
    auto press = [this] { dragHold(shakerHome, overSteak); };
    // The 600 ms let the shaker fly home; the next press is aimed there and would otherwise miss
    // it.
    auto lift = [this] {
        releaseAt(overSteak);
        run(600);
    };
    expectLoopOnlyWhilePouring("fx_dao_yan", press, lift);
    // The pepper is enabled only after the salt is used up, so the salt is finished before the
    // second loop can be tested.
    pourToTheEnd(*s->saltPour);
    run(1200);
    ASSERT_TRUE(s->pepperPour->isEnabled());
    expectLoopOnlyWhilePouring("fx_dao_hei_hu_jiao", press, lift);
}

TEST_F(BeafStep1Test, AShakerOutsideTheZoneDoesNotPourAndThePepperEndsTheStep) {
    auto s = atSalt();
    pourToTheEnd(*s->saltPour);
    run(1200);  // the salt leaves, the pepper arrives
    ASSERT_TRUE(s->pepperPour->isEnabled());
    EXPECT_TRUE(s->heiHuJiao->visible());

    dragHold(shakerHome, kBesideSteak);
    run(500);
    // Half a second of holding adds nothing, so pour time depends on where the shaker is and not
    // on the touch alone.
    EXPECT_EQ(s->pepperPour->times(), 0);
    EXPECT_EQ(countStarted("fx_dao_hei_hu_jiao"), 0);
    releaseAt(kBesideSteak);
    run(600);

    bool completed = false;
    // Registered before the last pour, so the event cannot pass unheard.
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pourToTheEnd(*s->pepperPour);
    EXPECT_GE(countStarted("fx_dao_hei_hu_jiao"), 1);
    EXPECT_TRUE(silent("fx_dao_hei_hu_jiao"));
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 400));
    EXPECT_EQ(logs().back(), "牛排step1结束");
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
    EXPECT_TRUE(s->heiHuJiao->parent()) << "the pepper only leaves to the right";
    for (auto* grains : {s->d_salt.get(), s->d_heiHuJiao.get()}) {
        EXPECT_TRUE(grains->visible()) << grains->name() << " stays on the steak";
        EXPECT_DOUBLE_EQ(grains->alpha(), 1) << grains->name();
    }
}

TEST_F(BeafStep1Test, TheSteakIsOnTheDishTableAndItsTaskBuildsStepOne) {
    EXPECT_TRUE(game::DishFactory::has(5));
    auto task = makeDishTask<game::TaskBeaf>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    auto step1 = std::dynamic_pointer_cast<BeafTask1>(task->curSubTask);
    ASSERT_TRUE(step1);
    // Step one has no step before it to take data from, unlike step two, which is handed the
    // task's savedData.
    EXPECT_EQ(step1->extraData, nullptr);
    task->start();
    EXPECT_EQ(logs().back(), "牛排step1");
}

}  // namespace
}  // namespace beaf_test
