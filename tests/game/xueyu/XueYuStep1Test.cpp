/*
 * Plays the cod's first step, salting and then peppering the fish, by advancing the kitchen's
 * clock and moving a finger by script. The helpers build on each other: one hosts the step, the
 * next starts it and waits for the salt, the last pours the salt out and waits for the pepper, so
 * each test begins at the stage it needs. The waits are picked to fall just before or just after
 * an event, so a change to the length of an intro, a pour or a hint delay shifts them. A full pour
 * is taken to be 3000 ms of holding a shaker over the fish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/DishFactory.hpp"
#include "game/ui/tasks/TaskXueYu.hpp"
#include "game/ui/xueyu/XueYuTask1.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace xueyu_test {
namespace {

using game::XueYuTask1;
using Kind = game::HintController::HintKind;

// Right of the fish: the way there from the shakers' place stays outside.
constexpr engine::Point kBesideFish{1500, 200};
// The salt is in place 5.6 s after start().
constexpr double kSaltInMs = 5700;

// The finger positions are filled in by hosted(), so a test has to go through it, directly or by
// way of atSalt() or atPepper(), before it presses anywhere.
class XueYuStep1Test : public test_support::KitchenFixture {
protected:
    XueYuStep1Test() : KitchenFixture({game::Constant::FOOD_XUE_YU}) {}

    // The step hosted, not yet started, and the places the fingers aim at
    // read from its clips.
    std::shared_ptr<XueYuTask1> hosted() {
        auto s = hostStep<XueYuTask1>("XueYuStep1");
        // The shakers' home (the salt's; the pepper comes to the same).
        const auto& home = s->posObj.at("salt");
        // The rest place comes from posObj and not from the clip, because before start() the salt
        // stands 800 px to the right of it.
        shakerHome = s->view->localToGlobal({home.x, home.y});
        // Above the fish: inside its rectangle grown and moved 200 px up.
        const auto& fish = s->posObj.at("xueYu");
        overFish = s->view->localToGlobal({fish.x, fish.y - 250});
        return s;
    }
    std::shared_ptr<XueYuTask1> atSalt() {
        auto s = hosted();
        s->start();  // as the cod's dish task starts every step it builds
        run(kSaltInMs);
        // An EXPECT, since gtest's ASSERT macros return void and cannot be used in a function that
        // returns a value. A test goes on after a failure here.
        EXPECT_TRUE(s->saltPour->isEnabled());
        return s;
    }
    // Holds the shaker over the fish until its pour completes, then lets go. Time poured earlier
    // counts, so the hold may be shorter than a full pour. Both shakers can use it because they
    // share one home.
    void pourToTheEnd(game::ZonePour& pour) {
        dragHold(shakerHome, overFish);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 200));
        releaseAt(overFish);
    }
    // Salt poured and gone, the pepper in place.
    std::shared_ptr<XueYuTask1> atPepper() {
        auto s = atSalt();
        pourToTheEnd(*s->saltPour);
        // Covers two stages: after 600 ms the salt is gone and the pepper is still sliding in, and
        // after 1200 ms the pepper can be grabbed.
        run(1200);
        EXPECT_TRUE(s->pepperPour->isEnabled());
        return s;
    }

    engine::Point shakerHome, overFish;
};

TEST_F(XueYuStep1Test, TheBoardTheFishAndTheSaltComeInTurnAndTheSaltWaitsForItsHint) {
    // Not started yet, so the clips still have their entry offsets: the board 1200 px below its
    // place, the fish 2000 px above, the salt 800 px to the right.
    auto s = hosted();
    EXPECT_DOUBLE_EQ(s->ban->y(), s->posObj["ban"].y + 1200);
    EXPECT_DOUBLE_EQ(s->xueYu->y(), s->posObj["xueYu"].y - 2000);
    EXPECT_DOUBLE_EQ(s->salt->x(), s->posObj["salt"].x + 800);
    for (auto* o : {s->ban.get(), s->xueYu.get(), s->salt.get()}) EXPECT_DOUBLE_EQ(o->alpha(), 0) << o->name();
    for (auto* o : {s->saltAni.get(), s->heiHuJiao.get(), s->heiHuJiaoAni.get(), s->d_salt.get(), s->d_heiHuJiao.get()})
        EXPECT_FALSE(o->visible()) << o->name();
    EXPECT_EQ(s->step, XueYuTask1::STEP_NOTHING);

    s->start();
    EXPECT_EQ(logs().back(), "香煎鳕鱼step1");
    run(2200);
    EXPECT_DOUBLE_EQ(s->ban->y(), s->posObj["ban"].y);
    EXPECT_DOUBLE_EQ(s->xueYu->y(), s->posObj["xueYu"].y);
    EXPECT_DOUBLE_EQ(s->xueYu->alpha(), 1);
    EXPECT_EQ(s->step, XueYuTask1::STEP_SALT) << "the fish has landed";
    // 2200 + 3000 = 5200 ms after start() the salt is still locked; the next 500 ms reach 5700,
    // the value of kSaltInMs.
    run(3000);
    EXPECT_FALSE(s->saltPour->isEnabled()) << "the salt takes three seconds and a half more";
    run(500);
    ASSERT_TRUE(s->saltPour->isEnabled());
    EXPECT_DOUBLE_EQ(s->salt->x(), s->posObj["salt"].x);
    EXPECT_DOUBLE_EQ(s->salt->alpha(), 1);
    ASSERT_TRUE(s->saltPour->particles()) << "the salt's particles are made when it is enabled";

    // Untouched, the slide hint shows 1000 ms after the salt is there.
    auto hints = game::HintController::getInstance();
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 1u);
    // Just past the 1000 ms delay, which runs from the moment the salt was enabled.
    run(1100);
    auto finger = hints->finger(Kind::Slide);
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->visible());
    pressAt(shakerHome);
    EXPECT_FALSE(finger->visible()) << "a touch takes it away";
    releaseAt(shakerHome);
}

TEST_F(XueYuStep1Test, AGrabOutsideTheZoneGoesHomeAndThePourTimeCarriesOverHolds) {
    auto s = atSalt();
    auto& pour = *s->saltPour;
    dragHold(shakerHome, kBesideFish);
    run(500);
    EXPECT_EQ(pour.times(), 0);
    EXPECT_EQ(countStarted("fx_dao_yan"), 0);
    releaseAt(kBesideFish);
    run(600);
    // Compares the clip's own coordinates with a point on the stage; the two agree only while the
    // step's view is neither moved nor scaled.
    EXPECT_NEAR(s->salt->x(), shakerHome.x, 1e-6);
    EXPECT_NEAR(s->salt->y(), shakerHome.y, 1e-6);
    EXPECT_NEAR(s->salt->rotation(), 0, 1e-9);
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(Kind::Slide), 1u) << "again 2000 ms after the release";

    dragHold(shakerHome, overFish);
    EXPECT_EQ(pour.objStatus(), game::ZonePour::POURING);
    EXPECT_EQ(countStarted("fx_dao_yan"), 1);
    run(400);
    EXPECT_NEAR(s->salt->rotation(), s->saltAni->rotation(), 1e-9) << "tilted to the marker";
    // With the 400 ms above this makes about 2000 ms of pouring, hence the bounds below: at least
    // 1900, yet short of the 3000 that would complete the pour.
    run(1600);
    releaseAt(overFish);
    EXPECT_TRUE(silent("fx_dao_yan"));
    const int first = pour.times();
    EXPECT_GE(first, 1900);
    EXPECT_LT(first, 3000);
    run(600);

    const double t0 = h.nowMs();
    dragHold(shakerHome, overFish);
    // Not an exact match, as the drag itself may already have added some pouring time.
    EXPECT_GE(pour.times(), first) << "the time waited while the shaker was away";
    ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 100));
    // With 2000 ms poured before, the second hold may take 3000 - 2000 + 400 = 1400 ms; a count
    // restarted from zero would need 3000 and fail.
    EXPECT_LE(h.nowMs() - t0, 3000 - first + 400) << "the second hold only pours what is left";
    EXPECT_EQ(s->step, XueYuTask1::STEP_NOTHING);
    releaseAt(overFish);
}

TEST_F(XueYuStep1Test, LeavingTheZoneStopsTheCountAndComingBackTiltsAgain) {
    auto s = atSalt();
    auto& pour = *s->saltPour;
    dragHold(shakerHome, overFish);
    run(500);
    moveTo(kBesideFish, 1, 1);
    // HELD means still under the finger but outside the zone: the count stands still, the loop is
    // silent and the shaker turns upright again.
    EXPECT_EQ(pour.objStatus(), game::ZonePour::HELD);
    EXPECT_TRUE(silent("fx_dao_yan"));
    const int t = pour.times();
    run(400);
    EXPECT_EQ(pour.times(), t);
    EXPECT_NEAR(s->salt->rotation(), 0, 1e-9);
    moveTo(overFish, 1, 1);
    EXPECT_EQ(pour.objStatus(), game::ZonePour::POURING);
    // The count includes the first start, so 2 shows that coming back starts the loop anew.
    EXPECT_EQ(countStarted("fx_dao_yan"), 2);
    run(400);
    EXPECT_GT(pour.times(), t);
    EXPECT_NEAR(s->salt->rotation(), s->saltAni->rotation(), 1e-9);
    releaseAt(overFish);
}

TEST_F(XueYuStep1Test, TheSaltEndsUnderTheFingerLeavesTheViewAndThePepperWaitsForARelease) {
    auto s = atSalt();
    dragHold(shakerHome, overFish);
    // The finger stays down past the end of the pour, so the moves below show that a finished
    // shaker no longer obeys it.
    ASSERT_TRUE(h.runUntil([&] { return s->saltPour->isComplete(); }, 200));
    EXPECT_TRUE(silent("fx_dao_yan"));
    const double x = s->salt->x();
    moveTo({900, 600}, 1, 2);
    EXPECT_GT(s->salt->x(), x) << "flying off to the right, not following the finger";
    releaseAt({900, 600});
    run(600);
    EXPECT_FALSE(s->salt->parent()) << "the salt is taken out of the view";
    EXPECT_EQ(s->step, XueYuTask1::STEP_HEI_HU_JIAO);
    EXPECT_TRUE(s->heiHuJiao->visible());
    EXPECT_GT(s->heiHuJiao->x(), s->posObj["heiHuJiao"].x) << "coming in from the right";

    run(600);
    ASSERT_TRUE(s->pepperPour->isEnabled());
    EXPECT_DOUBLE_EQ(s->heiHuJiao->x(), s->posObj["heiHuJiao"].x);
    auto hints = game::HintController::getInstance();
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 0u) << "no hint when the pepper arrives";
    tap(shakerHome);
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 1u) << "after a release it comes in 2000 ms";
    auto shown = [&] {
        auto finger = hints->finger(Kind::Slide);
        return finger && finger->visible();
    };
    // 1900 and then 2100 ms after the tap, one check on each side of the 2000 ms delay.
    run(1900);
    EXPECT_FALSE(shown());
    run(200);
    EXPECT_TRUE(shown());
}

TEST_F(XueYuStep1Test, ThePepperEndsTheStepWithStarsOnTheFish) {
    auto s = atPepper();
    bool completed = false;
    // Registered before the pour, so that a COMPLETE sent at any point after it is caught.
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pourToTheEnd(*s->pepperPour);
    EXPECT_GE(countStarted("fx_dao_hei_hu_jiao"), 1);
    EXPECT_TRUE(silent("fx_dao_hei_hu_jiao"));
    run(600);
    EXPECT_DOUBLE_EQ(s->heiHuJiao->alpha(), 0);
    EXPECT_EQ(logs().back(), "香煎鳕鱼step1结束");
    for (auto* grains : {s->d_salt.get(), s->d_heiHuJiao.get()}) {
        EXPECT_TRUE(grains->visible()) << grains->name() << " stays on the fish";
        EXPECT_DOUBLE_EQ(grains->alpha(), 1) << grains->name();
    }
    int stars = 0;
    // Counts only children without a name that are star effects; each match adds 1, as the &&
    // yields a bool.
    for (int i = 0; i < s->view->numChildren(); ++i) stars += s->view->getChildAt(i)->name().empty() &&
                                                              dynamic_cast<game::TPL_STAR_EFFECT1*>(s->view->getChildAt(i).get());
    EXPECT_EQ(stars, 1);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 400));
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
}

TEST_F(XueYuStep1Test, ShortPoursDuringAPraiseVoiceSoundTheShakersLoopsOnlyWhilePouring) {
    auto press = [this] { dragHold(shakerHome, overFish); };
    auto lift = [this] {
        // Gives the shaker time to get home, where the next press expects to find it.
        releaseAt(overFish);
        run(600);
    };
    auto s = atSalt();
    expectLoopOnlyWhilePouring("fx_dao_yan", press, lift);
    pourToTheEnd(*s->saltPour);
    run(1200);
    ASSERT_TRUE(s->pepperPour->isEnabled());
    expectLoopOnlyWhilePouring("fx_dao_hei_hu_jiao", press, lift);
}

TEST_F(XueYuStep1Test, DestroyedWhilePouringItStopsItsLoopAndFollowsNoFinger) {
    auto s = atSalt();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    dragHold(shakerHome, overFish);
    run(500);
    // Fetched before destroy(), so that its parent can still be checked afterwards.
    auto particles = s->saltPour->particles();
    ASSERT_TRUE(particles);
    s->destroy();
    EXPECT_TRUE(silent("fx_dao_yan"));
    EXPECT_FALSE(particles->parent());
    const double x = s->salt->x();
    moveTo({900, 600}, 1, 2);
    releaseAt({900, 600});
    // Longer than what would have followed without the destroy: at most 2500 ms of pouring left
    // and 1200 ms for the pepper to arrive, 3700 in all.
    run(4000);
    EXPECT_DOUBLE_EQ(s->salt->x(), x);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(s->heiHuJiao->visible()) << "no pepper after a destroy";
    // A second destroy() has to be harmless too.
    s->destroy();
}

TEST_F(XueYuStep1Test, TheCodIsOnTheDishTableAndItsTaskBuildsStepOne) {
    EXPECT_TRUE(game::DishFactory::has(9));
    auto task = makeDishTask<game::TaskXueYu>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->currentFrame(), 1);
    auto step1 = std::dynamic_pointer_cast<XueYuTask1>(task->curSubTask);
    ASSERT_TRUE(step1);
    EXPECT_EQ(step1->extraData, nullptr);
    // The empty check comes first because back() on an empty container is undefined.
    EXPECT_TRUE(logs().empty() || logs().back() != "香煎鳕鱼step1") << "step 1 waits for start()";
    task->start();
    EXPECT_EQ(logs().back(), "香煎鳕鱼step1");
}

}  // namespace
}  // namespace xueyu_test
