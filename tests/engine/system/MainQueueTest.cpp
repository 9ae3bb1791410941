/*
 * Checks that a drain runs the work that was waiting when it began, in order, and that trace
 * captures nest.
 */
#include "engine/system/MainQueue.hpp"

#include <gtest/gtest.h>

#include "engine/system/Trace.hpp"

using engine::system::MainQueue;

TEST(MainQueue, DeliversInArrivalOrderAndDefersWorkPostedWhileDraining) {
    MainQueue q;
    std::vector<int> seen;
    q.post([&] { seen.push_back(1); });
    q.post([&] {
        seen.push_back(2);
        // Posted from inside the drain, this waits for the next one: the first drain returns 2 and
        // leaves 1 pending.
        q.post([&] { seen.push_back(3); });
    });
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.pending(), 1u);
    q.drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(Trace, CaptureCollectsLinesAndRestoresThePreviousSink) {
    engine::system::TraceCapture outer;
    {
        engine::system::TraceCapture inner;
        engine::system::trace("inner line");
        EXPECT_TRUE(inner.contains("inner"));
    }
    // With the inner capture gone, the outer one receives lines again.
    engine::system::trace("outer line");
    EXPECT_TRUE(outer.contains("outer line"));
    EXPECT_FALSE(outer.contains("inner line"));
}
