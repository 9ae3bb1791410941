/*
 * Tests one-shot timers on a clock the test moves by hand. Starting a timer returns a handle that
 * owns it; update posts the notices that are due to the main queue, and the drain runs them.
 * Between those two steps a notice can still be cancelled through its handle, which is what
 * several checks rely on.
 */
#include "engine/system/Timers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::system;

namespace {
struct TimersTest : ::testing::Test {
    ManualClock clock;
    MainQueue queue;
    Timers timers{clock, queue};
    std::vector<std::string> fired;

    // One frame in the order the timers need: update posts what is due, then the drain runs it.
    // Swapped, a notice would come a frame late.
    void frame() {
        timers.update();
        queue.drain();
    }
};
}  // namespace

TEST_F(TimersTest, FiresOnceWhenTheEngineClockReachesTheDelayAndOnlyBetweenFrames) {
    auto t = timers.start(5000, [&] { fired.push_back("retry"); });
    // One millisecond short of the delay nothing may fire; the next advance reaches exactly 5000,
    // which counts as due.
    clock.advance(4999);
    frame();
    EXPECT_TRUE(fired.empty());
    clock.advance(1);
    timers.update();
    EXPECT_TRUE(fired.empty()) << "update only posts; the notice runs in the drain";
    queue.drain();
    EXPECT_EQ(fired, std::vector<std::string>{"retry"});
    EXPECT_FALSE(t.pending());
    clock.advance(10000);
    frame();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, NoticesDueInOneFrameRunInDueOrderTiesInStartOrder) {
    auto a = timers.start(300, [&] { fired.push_back("a300"); });
    auto b = timers.start(100, [&] { fired.push_back("b100"); });
    auto c = timers.start(300, [&] { fired.push_back("c300"); });
    // A negative delay is due at once, so it comes before b at 100. The two timers at 300 keep the
    // order they were started in.
    auto d = timers.start(-5, [&] { fired.push_back("d0"); });
    clock.advance(1000);
    frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"d0", "b100", "a300", "c300"}));
}

TEST_F(TimersTest, ADroppedHandleCancelsEvenAfterTheNoticeWasQueued) {
    auto kept = timers.start(10, [&] { fired.push_back("kept"); });
    {
        auto dropped = timers.start(10, [&] { fired.push_back("dropped"); });
        clock.advance(10);
        timers.update();  // both notices are queued now
    }
    queue.drain();
    EXPECT_EQ(fired, std::vector<std::string>{"kept"});

    auto cancelled = timers.start(10, [&] { fired.push_back("cancelled"); });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    clock.advance(10);
    frame();
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimersTest, ANoticeMayRestartItsOwnHandleForTheNextAttempt) {
    // The retry pattern: an owner keeps one handle and re-arms it from the notice.
    struct Owner {
        Timers& timers;
        std::vector<std::string>& fired;
        OneShotTimer retry;
        void arm() {
            retry = timers.start(10000, [this] {
                fired.push_back("attempt");
                // Attempts one and two re-arm and the third does not, so five frames leave three
                // entries.
                if (fired.size() < 3) arm();
            });
        }
    };
    auto owner = std::make_unique<Owner>(Owner{timers, fired, {}});
    owner->arm();
    for (int i = 0; i < 5; ++i) {
        clock.advance(10000);
        frame();
    }
    EXPECT_EQ(fired.size(), 3u);

    // An owner destroyed while armed: its notice never runs.
    owner->arm();
    owner.reset();
    clock.advance(10000);
    frame();
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimersTest, MovingAHandleKeepsTheTimerAndAssigningOverOneCancelsIt) {
    OneShotTimer first = timers.start(10, [&] { fired.push_back("first"); });
    OneShotTimer moved = std::move(first);
    // The moved-from handle may still be asked, and it reports that it holds nothing.
    EXPECT_FALSE(first.pending());
    EXPECT_TRUE(moved.pending());
    // The handle can own one timer, so taking the new one cancels "first" before it is due.
    moved = timers.start(10, [&] { fired.push_back("second"); });
    clock.advance(10);
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}
