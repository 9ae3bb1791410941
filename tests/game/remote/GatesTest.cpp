// The two parental gates: the arithmetic gate on the package's view (its
// questions over many seeds, a wrong answer's shake, the 1 s after a right
// one, the back button) and the digit-order gate of the app's own clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RemoteFixture.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "game/LogApp.hpp"

namespace {

using game::ParentCheck;
using game::ParentsCheck;

// A fixed run of seeds gives the same questions on each run, so the counts below cannot pass one
// time and fail the next. The seed in a failure message is enough to draw that question again by
// itself.
TEST(RemoteGateQuestions, RightAnswerIsAlwaysAmongFiveDifferentOptions) {
    std::set<int> sums;
    int answerAt[ParentCheck::OPTIONS] = {};
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        engine::system::Random::global().seed(seed);
        const ParentCheck::Question q = ParentCheck::draw();
        ASSERT_GE(q.a, 1);
        ASSERT_LE(q.a, 11);
        ASSERT_GE(q.b, 1);
        ASSERT_LE(q.b, 11);
        const int sum = q.a + q.b;
        sums.insert(sum);
        // A set drops duplicates, so a size of 5 proves the options differ from one another. It
        // also means the sum can stand in one place only, which makes the position found below
        // unambiguous.
        std::set<int> distinct(q.options.begin(), q.options.end());
        ASSERT_EQ(distinct.size(), 5u) << "seed " << seed;
        auto at = std::find(q.options.begin(), q.options.end(), sum);
        ASSERT_NE(at, q.options.end()) << "seed " << seed;
        ++answerAt[at - q.options.begin()];
        for (int v : q.options) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 98);
        }
    }
    // The set is ordered, so these are the smallest and largest sums seen. 2 can only come from 1
    // + 1 and 22 only from 11 + 11, so both addends are shown to reach both ends of their range.
    EXPECT_EQ(*sums.begin(), 2);
    EXPECT_EQ(*sums.rbegin(), 22);
    // A uniform shuffle puts the answer in every place about equally often.
    for (int count : answerAt) {
        // 3000 questions over 5 places average 600 each, with a standard deviation of about 22 for
        // a uniform shuffle. The bounds of 100 either way are loose enough for chance, yet catch a
        // favoured place.
        EXPECT_GT(count, 500);
        EXPECT_LT(count, 700);
    }
}

// The arithmetic gate on the placeholder package's view, on a stage.
class RemoteArithmeticGate : public remote_test::RemoteTest {
protected:
    // The steps depend on each other: the package must load before its root clip can be made, and
    // the gate needs the clip before init(). A failed ASSERT here leaves SetUp early, and
    // googletest then skips the test body, so no test runs with a null view.
    void SetUp() override {
        start();
        ASSERT_TRUE(package.loadPackage(remote_test::packageZip()).empty());
        auto root = package.createClip(game::ExternalResManager::ROOT_SYMBOL);
        view = root->getChild<engine::MovieClip>("parentCheck");
        layer->addChild(view);
        // The gate comes from getInstance() rather than being made here, so init() has to hand it
        // the view built for this test.
        gate = ParentCheck::getInstance();
        gate->init(view);
        receiver = std::make_shared<Receiver>();
    }

    // Records the parameters of each callback, so a test can check how often it was called as well
    // as for which request. It is held by a shared pointer that goes into show() beside the member
    // function, which lets a test drop it while an answer is pending.
    struct Receiver {
        std::vector<ParentCheck::Params> calls;
        void passed(const ParentCheck::Params& p) { calls.push_back(p); }
    };

    // Looks below the "content" clip. The back button is a direct child of the view, so the tests
    // fetch that one from the view itself.
    std::shared_ptr<engine::DisplayObject> part(const std::string& name) const {
        return childOf(view->getChildByName("content"), name);
    }
    // Option clips count from 1 while gate->options() counts from 0: option(3) is the clip that
    // shows options()[2].
    std::shared_ptr<engine::DisplayObject> option(int i) const { return part("option" + std::to_string(i)); }
    // Returns the clip number of the first option that is right, or of the first that is wrong.
    // With options 7, 12, 9, 3, 5 and answer 12, indexOf(true) is 2 and indexOf(false) is 1. It
    // reads the gate's current question, so call it again after a new one is drawn; a stored
    // number would be stale.
    int indexOf(bool right) const {
        for (int i = 0; i < ParentCheck::OPTIONS; ++i)
            if ((gate->options()[i] == gate->answer()) == right) return i + 1;
        return 0;
    }
    std::string answerSlot() const { return textOf(childOf(part("inputView"), "answerView"), "numTxt"); }

    engine::Library package;
    std::shared_ptr<engine::MovieClip> view;
    std::shared_ptr<ParentCheck> gate;
    std::shared_ptr<Receiver> receiver;
};

TEST_F(RemoteArithmeticGate, ShowsTheQuestionOnItsTexts) {
    EXPECT_FALSE(view->visible());
    gate->show(&Receiver::passed, receiver, {"gameCenter"});
    EXPECT_TRUE(view->visible());
    auto input = part("inputView");
    // The addends are read back from the texts, so this compares what the player sees with the
    // answer the gate judges by. std::stoi throws on an empty text, which fails the test too.
    EXPECT_EQ(std::stoi(textOf(input, "add1")) + std::stoi(textOf(input, "add2")), gate->answer());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(textOf(option(i), "numTxt"), std::to_string(gate->options()[i - 1]));
    EXPECT_EQ(answerSlot(), "");
    auto ask = std::dynamic_pointer_cast<engine::MovieClip>(part("txtAskParents"));
    EXPECT_EQ(ask->currentFrame(), 1);
}

TEST_F(RemoteArithmeticGate, WrongPressShakesAtOnceThenAsksAgain) {
    gate->show(&Receiver::passed, receiver, {"x"});
    auto input = part("inputView");
    ASSERT_DOUBLE_EQ(input->x(), ParentCheck::INPUT_REST_X);
    // A copy, because the gate replaces its options when it asks again and the comparison at the
    // end needs the old ones.
    const auto before = gate->options();
    press(option(indexOf(false)));  // a press without a release
    harness->frames(2);
    EXPECT_GT(input->x(), ParentCheck::INPUT_REST_X) << "the shake starts at the press";
    // Input is off during the shake: the right option does nothing.
    press(option(indexOf(true)));
    release(option(indexOf(true)));
    // Enough time for the shake to run out. The exact comparison that follows requires the clip to
    // land back on its rest position, so that repeated shakes cannot make it drift.
    harness->advanceMs(350);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_DOUBLE_EQ(input->x(), ParentCheck::INPUT_REST_X);
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(view->mouseChildren());
    EXPECT_NE(gate->options(), before) << "a new question";
    EXPECT_EQ(answerSlot(), "");
}

TEST_F(RemoteArithmeticGate, RightAnswerHoldsInputForOneSecondThenCallsBack) {
    gate->show(&Receiver::passed, receiver, {"parentCenter"});
    press(option(indexOf(true)));
    // The answer is written into the slot at the press itself; only closing and the callback wait.
    EXPECT_EQ(answerSlot(), std::to_string(gate->answer()));
    harness->advanceMs(500);
    // Neither a wrong option nor the back button act during that second.
    press(option(indexOf(false)));
    tap(view->getChildByName("btnBack"));
    EXPECT_TRUE(view->visible());
    // A wrong option would have started a shake, so a clip still at rest shows that the press was
    // ignored.
    EXPECT_DOUBLE_EQ(part("inputView")->x(), ParentCheck::INPUT_REST_X);
    EXPECT_TRUE(receiver->calls.empty());
    // 500 + 600 ms puts the clock 1100 ms after the answer, which leaves 100 ms of slack past the
    // 1 s wait.
    harness->advanceMs(600);
    EXPECT_FALSE(view->visible());
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], ParentCheck::Params{"parentCenter"});
}

// A new request during the 1 s after a right answer asks again: the earlier
// answer does not pass it.
TEST_F(RemoteArithmeticGate, NewRequestDuringTheWaitIsNotPassedByTheEarlierAnswer) {
    gate->show(&Receiver::passed, receiver, {"first"});
    tap(option(indexOf(true)));
    harness->advanceMs(500);
    // The first answer was given 500 ms ago, so its wait would end 500 ms from now. The 1500 ms
    // below run well past that point: a wait left over from the first request would close the gate
    // and show up in the calls.
    gate->show(&Receiver::passed, receiver, {"second"});
    harness->advanceMs(1500);
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(answerSlot(), "");
    // indexOf() is evaluated afresh here, since the second show() has its own question.
    tap(option(indexOf(true)));
    harness->advanceMs(1100);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], ParentCheck::Params{"second"});
}

TEST_F(RemoteArithmeticGate, BackClosesWithoutTheCallback) {
    gate->show(&Receiver::passed, receiver, {"x"});
    tap(view->getChildByName("btnBack"));
    EXPECT_FALSE(view->visible());
    // Longer than the 1 s wait, so a callback that was merely delayed would be seen as well.
    harness->advanceMs(2000);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(RemoteArithmeticGate, GoneReceiverIsNotCalled) {
    gate->show(&Receiver::passed, receiver, {"x"});
    press(option(indexOf(true)));
    // Drops the fixture's pointer in the middle of the wait. No record is left to read afterwards,
    // so the check is that the wait still ends by closing the gate.
    receiver.reset();
    harness->advanceMs(1100);
    EXPECT_FALSE(view->visible());
}

// Calls update() alone, with no resize() on the gate, so this also checks that the view follows a
// change of screen size by itself.
TEST_F(RemoteArithmeticGate, LaysOutTheLetterboxedQuestionPage) {
    game::ScreenSolution::getInstance().update(2400, 1080);  // scale 1, maxScale 1.25, xOffset 240
    auto content = view->getChildByName("content");
    EXPECT_DOUBLE_EQ(content->x(), 240);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    EXPECT_DOUBLE_EQ(part("bg")->scaleX(), 1.25);
    // The smaller ratio wins: 2048 / 1920 is about 1.067 and 1536 / 1080 about 1.422. The page is
    // then 1080 * 1.067 = 1152 high, which leaves (1536 - 1152) / 2 = 192 above it.
    game::ScreenSolution::getInstance().update(2048, 1536);  // scale 2048/1920
    const double s = 2048.0 / 1920;
    EXPECT_DOUBLE_EQ(content->scaleX(), s);
    EXPECT_DOUBLE_EQ(content->y(), (1536 - 1080 * s) / 2);
    EXPECT_DOUBLE_EQ(view->getChildByName("btnBack")->x(), 119 * s);
    // The background sits inside the scaled content, so its scale on the screen is the product of
    // both. That product has to be the larger ratio, about 1.422, for it to fill the height.
    EXPECT_NEAR(part("bg")->scaleX() * s, 1536.0 / 1080, 1e-12);
    // The background covers the whole screen.
    const engine::Rect bg = part("bg")->getBounds(&harness->stage());
    EXPECT_LE(bg.x, 0.5);
    EXPECT_LE(bg.y, 0.5);
    EXPECT_GE(bg.x + bg.width, 2047.5);
    EXPECT_GE(bg.y + bg.height, 1535.5);
}

// The digit-order gate, made from the app's library as a screen would.
class RemoteDigitGate : public remote_test::RemoteTest {
protected:
    void SetUp() override {
        start();
        // The class is bound to the library before the clip is created from that same library, so
        // that create() can return a ParentsCheck; the ASSERT stops the test if it returns null.
        ParentsCheck::bind(harness->library());
        gate = harness->library().create<ParentsCheck>(ParentsCheck::SYMBOL);
        ASSERT_TRUE(gate);
        layer->addChild(gate);
        gate->resize();
        // Counts completions instead of setting a flag, so a second event for one attempt would be
        // noticed.
        gate->addEventListener(ParentsCheck::COMPLETE, [this](engine::Event&) { ++completes; });
    }
    // Finds clips inside "inputView", which holds the keys, the slots and the close button. Other
    // parts, such as "waitView" and "bg", hang directly on the gate.
    std::shared_ptr<engine::MovieClip> in(const std::string& name) const {
        return gate->getChild<engine::DisplayObjectContainer>("inputView")->getChild<engine::MovieClip>(name);
    }
    void pressKey(unsigned k) {
        press(in("n" + std::to_string(k)));
        release(in("n" + std::to_string(k)));
    }

    std::shared_ptr<ParentsCheck> gate;
    int completes = 0;
};

TEST_F(RemoteDigitGate, ShowDrawsThreeDifferentDigitsAndPlaysTheVoice) {
    EXPECT_FALSE(gate->visible());
    // show() is repeated without closing the gate in between, so each round also checks that a new
    // request replaces the earlier digits.
    for (int round = 0; round < 50; ++round) {
        gate->show();
        ASSERT_EQ(gate->nums().size(), 3u);
        std::set<unsigned> distinct(gate->nums().begin(), gate->nums().end());
        ASSERT_EQ(distinct.size(), 3u);
        for (int j = 1; j <= 3; ++j) {
            // A digit is shown by frame number: for a drawn 4 the clip stands on frame 4. The
            // slots use the same scheme, with a separate frame for empty.
            EXPECT_EQ(in("a" + std::to_string(j))->getChild<engine::MovieClip>("n")->currentFrame(),
                      int(gate->nums()[j - 1]));
            EXPECT_EQ(in("s" + std::to_string(j))->currentFrame(), ParentsCheck::EMPTY_SLOT_FRAME);
        }
        for (unsigned d : gate->nums()) {
            EXPECT_GE(d, 1u);
            EXPECT_LE(d, 9u);
        }
    }
    EXPECT_TRUE(gate->visible());
    EXPECT_FALSE(gate->getChildByName("waitView")->visible());
    // One frame runs before the sound log is read. rfind(text, 0) == 0 means "starts with", which
    // accepts either language's sound.
    harness->frames(1);
    // The voice, or its English twin.
    EXPECT_EQ(soundsStarted().back().rfind("sd_ask_4_help", 0), 0u) << soundsStarted().back();
}

TEST_F(RemoteDigitGate, RightDigitsCompleteAtTheThirdPress) {
    gate->show();
    // A copy of the digits, so the test keeps typing the ones first drawn whatever the gate does
    // with its own list.
    const auto nums = gate->nums();
    pressKey(nums[0]);
    pressKey(nums[1]);
    EXPECT_EQ(in("s2")->currentFrame(), int(nums[1]));
    EXPECT_EQ(completes, 0);
    // No time is advanced after this press: the event and the closing both happen within it,
    // unlike the arithmetic gate with its 1 s wait.
    pressKey(nums[2]);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(gate->visible());
}

TEST_F(RemoteDigitGate, WrongAttemptIsJudgedAtTheThirdPressLoggedShakenAndShownAgain) {
    gate->show();
    const auto nums = gate->nums();
    // Picks the smallest digit that differs from the first one asked for: 2 if that is 1,
    // otherwise 1. The first input is therefore wrong for any draw.
    unsigned other = 1;
    while (other == nums[0]) ++other;
    // The same key twice is accepted; the attempt waits for the third press.
    pressKey(other);
    pressKey(other);
    EXPECT_EQ(in("s1")->currentFrame(), int(other));
    EXPECT_EQ(in("s2")->currentFrame(), int(other));
    EXPECT_EQ(gate->inputs().size(), 2u);
    EXPECT_FALSE(harness->traced("数字输入错误"));
    pressKey(nums[2]);
    const std::vector<unsigned> typed{other, other, nums[2]};
    EXPECT_TRUE(harness->traced(std::string(game::LogApp::TRACE_PREFIX) + ParentsCheck::wrongAttemptEvent(nums, typed)));
    // The line above builds its expectation with the same function it checks, so this one pins the
    // format with literal values: the right digits, a slash, then the typed ones.
    EXPECT_EQ(ParentsCheck::wrongAttemptEvent({3, 1, 4}, {1, 5, 9}), "数字输入错误 right/input 3,1,4/1,5,9");
    EXPECT_EQ(completes, 0);

    // During the shake a key press does nothing.
    harness->frames(2);
    auto input = gate->getChildByName("inputView");
    EXPECT_GT(input->x(), ParentsCheck::INPUT_REST_X);
    pressKey(nums[0]);
    // The three typed digits stay in place until the shake ends, so the count remains 3 instead of
    // growing to 4.
    EXPECT_EQ(gate->inputs().size(), 3u);

    // The voice already played for the first show(), so only a rise above this count proves that
    // it was started again.
    const auto voicesBefore = soundsStarted().size();
    harness->advanceMs(350);
    EXPECT_DOUBLE_EQ(input->x(), ParentsCheck::INPUT_REST_X);
    EXPECT_TRUE(gate->inputs().empty());
    EXPECT_EQ(in("s1")->currentFrame(), ParentsCheck::EMPTY_SLOT_FRAME);
    EXPECT_GT(soundsStarted().size(), voicesBefore) << "the voice again";
    // Reads the digits from the gate again, because the copy taken at the start belongs to the
    // attempt that failed.
    pressKey(gate->nums()[0]);
    EXPECT_EQ(gate->inputs().size(), 1u) << "input is on again";
}

TEST_F(RemoteDigitGate, CloseStopsTheVoiceAndShowStartsAgain) {
    gate->show();
    // Lets the voice start before the gate is closed; the frame after the tap lets the stop reach
    // the log.
    harness->frames(1);
    tap(in("btnClose"));
    EXPECT_FALSE(gate->visible());
    harness->frames(1);
    const auto stopped = sound->log().ids(engine::sound::SoundEvent::Kind::Stopped);
    EXPECT_TRUE(std::any_of(stopped.begin(), stopped.end(),
                            [](const std::string& id) { return id.rfind("sd_ask_4_help", 0) == 0; }));
    EXPECT_EQ(completes, 0);
    gate->show();
    EXPECT_TRUE(gate->visible());
    EXPECT_TRUE(gate->inputs().empty());
}

TEST_F(RemoteDigitGate, KeyPlaysOnceAndRestsAtFrameOne) {
    gate->show();
    harness->frames(1);  // the gate's first frame on the stage
    auto key = in("n5");
    press(key);
    EXPECT_TRUE(key->isPlaying());
    EXPECT_EQ(gate->inputs().size(), 1u);
    harness->frames(2);
    EXPECT_GT(key->currentFrame(), 1);
    // A whole pass plus two frames. A key that looped would still be playing here, and one that
    // stopped at its end would stand on its last frame.
    harness->frames(key->totalFrames() + 2);
    EXPECT_EQ(key->currentFrame(), 1);
    EXPECT_FALSE(key->isPlaying());
}

TEST_F(RemoteDigitGate, ResizePlacesTheKeypad) {
    game::ScreenSolution::getInstance().update(2400, 1080);
    gate->resize();
    auto input = gate->getChildByName("inputView");
    // The position follows each axis of the screen: 2400 / 1920 = 1.25 across gives 1248.75, and
    // 1080 / 1080 = 1 down keeps 544. The keypad's own scale stays at the smaller ratio, 1, so its
    // keys are not stretched, while the background is.
    EXPECT_DOUBLE_EQ(input->x(), 999 * 1.25);
    EXPECT_DOUBLE_EQ(input->y(), 544);
    EXPECT_DOUBLE_EQ(input->scaleX(), 1);
    EXPECT_DOUBLE_EQ(gate->getChildByName("bg")->scaleX(), 1.25);
}

}  // namespace
