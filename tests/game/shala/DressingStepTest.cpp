/*
 * Drives the salad's dressing step with simulated fingers, from the tool row sliding in to the
 * done button. A press on a dressing writes the choice to the static GameData, carrying it into
 * the open zone over the bowl drops a blob a tick, and a release flies the pourer back to its
 * place. Most cases start from `readyStep`, since presses do nothing until the row is in place.
 * Finger ids matter throughout: the finger that picked steers the pourer, and a second one tests
 * what is ignored meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShalaMoves.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace shala_test {
namespace {

using game::GameData;
using game::SauceChoice;
using game::ShaLaTask3;
using test_support::dist;

// Over the salad bowl, inside the pouring zone: the pourer's blobs fall on
// the middle of the salad.
constexpr engine::Point kOverBowl{960, 560};

class DressingStepTest : public test_support::KitchenFixture {
protected:
    DressingStepTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
    // The step with its tool row in place.
    std::shared_ptr<ShaLaTask3> readyStep() {
        // 2600 ms is the same wait, 1900 + 700, after which the first case finds the row in its
        // place.
        auto s = hostStep<ShaLaTask3>("ShaLaStep3");
        run(2600);
        EXPECT_TRUE(s->sauce->toolsEnabled());
        return s;
    }
    // Picks dressing n and holds it at `at` for `frames` frames.
    void pickAndHold(const ShaLaTask3& s, int n, engine::Point at, int frames, int id = 1) {
        // The finger is still down on return, so the caller must release with the same `id` to end
        // the pour.
        h.press(dressingAt(s, n), id);
        h.frames(1);
        h.move(at, id);
        h.frames(frames);
    }
};

TEST_F(DressingStepTest, TheToolRowComesInAfterTwoSecondsAndOnlyThenTakesPresses) {
    auto s = hostStep<ShaLaTask3>("ShaLaStep3");
    // The row waits 1000 to the left of its final place.
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x - 1000);
    EXPECT_FALSE(s->btnDone->visible());
    // Frames 1 to 3 match the dressing numbers; frame 4 is what both clips show while none is
    // picked.
    EXPECT_EQ(s->jiang->currentFrame(), 4);
    EXPECT_EQ(s->bottle->currentFrame(), 4);
    run(1900);
    EXPECT_TRUE(logs().empty());
    h.tap(dressingAt(*s, 1), 1);  // on the tray, still waiting off its place
    EXPECT_EQ(GameData::shala_jiangliao, 0);
    run(700);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x);
    EXPECT_EQ(logs(), std::vector<std::string>{"沙拉step3开始"});
}

struct PickCase {
    int n;
    bool chili;
    bool mustard;
};

class DressingPickTest : public DressingStepTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DressingPickTest, APickWritesTheDressingAndTheFlagsAndShowsDone) {
    const auto c = GetParam();
    // The flags start as the opposite of what is expected, so a pick that leaves one unwritten
    // fails. For dressing 2, chili goes from false to true and mustard from true to false.
    GameData::hasLaJiao = !c.chili;
    GameData::hasJieMe = !c.mustard;
    auto s = readyStep();
    h.press(dressingAt(*s, c.n), 1);
    EXPECT_EQ(GameData::shala_jiangliao, c.n);
    EXPECT_EQ(GameData::hasLaJiao, c.chili);
    EXPECT_EQ(GameData::hasJieMe, c.mustard);
    EXPECT_FALSE(s->tools->getChildByName("t" + std::to_string(c.n))->visible());
    EXPECT_EQ(s->bottle->currentFrame(), c.n);
    EXPECT_DOUBLE_EQ(s->bottle->rotation(), 131);
    EXPECT_EQ(s->jiang->currentFrame(), c.n);
    // The pick already sets the dressing's frame, but it stays invisible until blobs thicken it.
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_EQ(countStarted("fx_jia_jiang"), 1);
    EXPECT_EQ(s->sauce->step(), SauceChoice::Step::Dao);
}

INSTANTIATE_TEST_SUITE_P(Dressings, DressingPickTest,
                         ::testing::Values(PickCase{1, false, false}, PickCase{2, true, false},
                                           PickCase{3, false, true}),
                         [](const auto& info) { return "dressing" + std::to_string(info.param.n); });

TEST_F(DressingStepTest, OnlyInsideTheOpenZoneEachTickDropsABlobAndThickensTheDressing) {
    auto s = readyStep();
    pickAndHold(*s, 1, {1400, 560}, 5);  // 440 from the bowl: outside
    EXPECT_EQ(s->sauce->daoState(), SauceChoice::CARRYING);
    EXPECT_EQ(s->sauce->blobLayer()->numChildren(), 0);
    h.move({960, 620}, 1);  // on the lower y limit: outside
    h.frames(3);
    h.move({960, 490}, 1);  // on the upper one: outside too
    h.frames(3);
    EXPECT_EQ(s->sauce->blobLayer()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
    h.move(kOverBowl, 1);
    h.frames(10);
    EXPECT_EQ(s->sauce->daoState(), SauceChoice::POURING);
    const int blobs = s->sauce->blobLayer()->numChildren();
    EXPECT_GE(blobs, 9);
    // Each blob adds 0.01, so 10 blobs give 0.10. The layer's child count equals the blobs dropped
    // only because ten frames are too few for one to fade out and leave.
    EXPECT_NEAR(s->jiang->alpha(), 0.01 * blobs, 1e-9);
    // Held still inside: it keeps pouring; another finger's moves are not followed.
    h.move({1400, 560}, 2);
    // Were finger 2 followed, the pourer would be outside the zone and these two ticks would add
    // nothing.
    h.frames(2);
    EXPECT_EQ(s->sauce->blobLayer()->numChildren(), blobs + 2);
    run(300);
    EXPECT_NEAR(s->bottle->rotation(), 0, 1e-9);
}

TEST_F(DressingStepTest, APourerHeldForTwoMinutesKeepsTheBlobsBoundedAndOnlyFadedOnesLeave) {
    auto s = readyStep();
    pickAndHold(*s, 1, kOverBowl, 1);
    ASSERT_EQ(s->sauce->daoState(), SauceChoice::POURING);
    // A blob lives its growth and its fade, 1 s: about 24 ticks' worth.
    constexpr int kBound = 30;
    auto layer = s->sauce->blobLayer();
    // Holding the blobs of the previous frame keeps them alive after the layer drops them, so
    // their last alpha can still be read.
    std::vector<std::shared_ptr<engine::DisplayObject>> shown;
    int most = 0;
    // Two minutes at 24 frames a second, 2880 ticks; without removal the layer would end with
    // thousands of blobs.
    for (int frame = 0; frame < 24 * 120; ++frame) {
        h.frames(1);
        most = std::max(most, layer->numChildren());
        for (const auto& b : shown) {
            // What leaves had faded out: the picture is the same without it.
            if (!b->parent()) {
                ASSERT_DOUBLE_EQ(b->alpha(), 0) << "frame " << frame;
            }
        }
        // Refreshed after the check, so a blob that left is examined once, in the first frame it
        // has no parent.
        shown = layer->children();
    }
    EXPECT_EQ(s->sauce->daoState(), SauceChoice::POURING) << "still pouring at the end";
    // Guards the upper bound from passing merely because few blobs fell.
    EXPECT_GT(most, 20);
    EXPECT_LE(most, kBound);
}

TEST_F(DressingStepTest, ShortPoursDuringAPraiseVoiceSoundTheSauceLoopOnlyWhilePouring) {
    auto s = readyStep();
    expectLoopOnlyWhilePouring(
        "fx_jia_jiang", [&] { pickAndHold(*s, 1, kOverBowl, 1); },
        [&] {
            h.release(kOverBowl, 1);
            // Long enough for the pourer to be back, as the next round's pick is ignored during
            // its flight.
            run(700);
        });
}

TEST_F(DressingStepTest, AReleaseFliesThePourerBackAndANewPickStartsTheSauceAnew) {
    auto s = readyStep();
    pickAndHold(*s, 3, kOverBowl, 10);
    h.press(dressingAt(*s, 2), 2);  // ignored while a pourer is out
    EXPECT_EQ(GameData::shala_jiangliao, 3);
    h.release(kOverBowl, 1);
    EXPECT_EQ(s->sauce->step(), SauceChoice::Step::Stop);
    h.tap(dressingAt(*s, 2), 2);
    EXPECT_EQ(GameData::shala_jiangliao, 3) << "ignored while it flies back";
    run(500);
    EXPECT_NEAR(dist({s->bottle->x(), s->bottle->y()}, dressingAt(*s, 3)), 0, 1e-6);
    EXPECT_TRUE(s->tools->getChildByName("t3")->visible());
    EXPECT_EQ(s->bottle->currentFrame(), 4);
    // Blobs must still be there, or the next press would have nothing to clear and the check after
    // it would prove nothing.
    ASSERT_GT(s->sauce->blobLayer()->numChildren(), 0);
    h.press(dressingAt(*s, 3), 1);
    EXPECT_EQ(s->sauce->blobLayer()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 0);
}

TEST_F(DressingStepTest, DoneWhileThePourerFliesBackEndsTheStepForGood) {
    auto s = readyStep();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    pickAndHold(*s, 2, kOverBowl, 3);
    h.release(kOverBowl, 1);
    // One frame into the flight, so done arrives while the return is still under way.
    h.frames(1);
    h.tap(stagePos(*s->btnDone), 2);
    EXPECT_TRUE(s->sauce->isDone());
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->bottle->visible());
    // Done shows the dressing in full, although three frames of pouring had brought it to only a
    // few hundredths.
    EXPECT_DOUBLE_EQ(s->jiang->alpha(), 1);
    // Outlasts the flight, whose end would otherwise open the row again.
    run(600);
    EXPECT_FALSE(s->sauce->toolsEnabled()) << "the returning pourer does not reopen the row";
    EXPECT_DOUBLE_EQ(s->bowl->x(), 950);
    EXPECT_EQ(logs().back(), "沙拉step3结束");
    EXPECT_EQ(GameData::shala_jiangliao, 2);
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
}

TEST_F(DressingStepTest, DoneWithASecondFingerStopsThePouringAtOnceAndTheLoopEndsWithTheHoldingFinger) {
    auto s = readyStep();
    pickAndHold(*s, 1, kOverBowl, 3);
    h.tap(stagePos(*s->btnDone), 2);
    const int blobs = s->sauce->blobLayer()->numChildren();
    // Three frames are too few for a blob to fade out, so an equal count means that none was
    // dropped.
    h.frames(3);
    EXPECT_EQ(s->sauce->blobLayer()->numChildren(), blobs);
    EXPECT_FALSE(s->bottle->visible());
    // Done ends the blobs but not the loop, which keeps sounding until finger 1 lifts.
    EXPECT_EQ(sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped).size(), 0u);
    h.release(kOverBowl, 1);
    const auto stopped = sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped);
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), "fx_jia_jiang"), stopped.end());
}

}  // namespace
}  // namespace shala_test
