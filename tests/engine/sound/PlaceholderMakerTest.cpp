// The placeholder maker's thread: jobs in order, a hurried one first, the
// results handed back on the owner's thread, never made on it.
#include "engine/sound/PlaceholderMaker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::sound::PlaceholderMaker;
using engine::sound::SoundKind;

namespace {

// A synthesizer that holds its first job until opened, and notes the order
// and the thread of every job.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    bool holding = false;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;

    PlaceholderMaker::Synth synth() {
        return [this](const PlaceholderMaker::Job& job) {
            std::unique_lock lock(m);
            order.push_back(job.id);
            threads.push_back(std::this_thread::get_id());
            holding = true;
            cv.notify_all();
            cv.wait(lock, [this] { return open; });
            return std::vector<std::int16_t>(static_cast<std::size_t>(job.lengthMs), 7);
        };
    }
    // Bounded only so that a fault fails the test instead of hanging it.
    bool waitHolding() {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(30), [this] { return holding; });
    }
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

// Opens the gate when it goes, ahead of the maker declared before it, so that
// a failed assertion never leaves the maker's join waiting on a closed gate.
struct OpenOnExit {
    Gate& gate;
    ~OpenOnExit() { gate.release(); }
};

// Takes until `n` sounds are made; the bound only keeps a fault from hanging the run.
std::vector<PlaceholderMaker::Made> takeAll(PlaceholderMaker& maker, std::size_t n) {
    std::vector<PlaceholderMaker::Made> all;
    for (int i = 0; i < 30000 && all.size() < n; ++i) {
        for (auto& m : maker.take()) all.push_back(std::move(m));
        if (all.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return all;
}

TEST(PlaceholderMaker, MakesJobsInOrderOnItsOwnThreadWithAHurriedOneFirst) {
    Gate gate;
    PlaceholderMaker maker(gate.synth());
    OpenOnExit opener{gate};
    maker.request({"a", SoundKind::Music, 3});
    ASSERT_TRUE(gate.waitHolding());  // "a" is in hand; the rest queue behind it
    maker.request({"b", SoundKind::Effect, 4});
    maker.request({"c", SoundKind::Effect, 5});
    maker.request({"d", SoundKind::Voice, 6});
    maker.hurry("d");
    maker.hurry("a");        // in hand: nothing to move
    maker.hurry("unknown");  // nothing to move
    EXPECT_TRUE(maker.take().empty());  // never waits for the one in hand
    gate.release();

    const auto made = takeAll(maker, 4);
    ASSERT_EQ(made.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& m : made) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(made[1].samples, std::vector<std::int16_t>(6, 7));  // each job's own samples
    std::lock_guard lock(gate.m);
    EXPECT_EQ(gate.order, ids);
    for (auto t : gate.threads) EXPECT_NE(t, std::this_thread::get_id());
}

TEST(PlaceholderMaker, GoingAwayDropsTheQueueAndJoinsAfterTheJobInHand) {
    Gate gate;
    {
        PlaceholderMaker maker(gate.synth());
        OpenOnExit opener{gate};
        maker.request({"a", SoundKind::Music, 3});
        ASSERT_TRUE(gate.waitHolding());
        maker.request({"b", SoundKind::Effect, 4});
        maker.cancel();  // "b" is dropped before it begins
        gate.release();
    }  // joins here
    std::lock_guard lock(gate.m);
    EXPECT_EQ(gate.order, std::vector<std::string>{"a"});
}

}  // namespace
