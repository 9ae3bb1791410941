/*
 * Checks when channels end, stop and report their position, without audible output or real
 * waiting. The fixture joins three sounds of known length, a silent backend, a hand-set clock and
 * a main queue. A channel starts at the clock's current time; update() finds those whose time has
 * run out and posts their end notices, and draining the queue runs them. Tests therefore move the
 * clock first, then update, then drain, and read the outcome from the channel, its notices and the
 * event log. The last test works without the fixture and swaps the process-wide system.
 */
#include "engine/sound/SoundSystem.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Trace.hpp"

using engine::sound::Channel;
using engine::sound::makeSilentBackend;
using engine::sound::PlayOptions;
using engine::sound::SoundEvent;
using engine::sound::SoundInfo;
using engine::sound::SoundKind;
using engine::sound::SoundLibrary;
using engine::sound::SoundSystem;

namespace {

// A silent sound system on a manual clock, stepped the way the frame loop does:
// time moves, update() runs, then the main queue is drained between frames.
class SilentSound : public testing::Test {
protected:
    SilentSound() {
        auto lib = std::make_shared<SoundLibrary>();
        lib->add({"fx_click", 200, SoundKind::Effect, "", {}});
        lib->add({"sd_great1", 1000, SoundKind::Voice, "", {}});
        lib->add({"sd_bg_game", 30000, SoundKind::Music, "", {}});
        sound = std::make_unique<SoundSystem>(lib, makeSilentBackend(), clock, queue);
        sound->log().setEnabled(true);
    }
    // One frame at engine time t.
    void frame(double t) {
        clock.set(t);
        sound->update();
        queue.drain();
    }
    // Counts end notices of a channel.
    std::shared_ptr<int> counted(const std::shared_ptr<Channel>& ch) {
        // The notice shares ownership of the counter, so the count stays valid whichever of the
        // channel and the test lets go first.
        auto n = std::make_shared<int>(0);
        ch->onEnd([n] { ++*n; });
        return n;
    }

    // Clock and queue are declared before the system so that they are destroyed after it, as
    // members go in reverse order and the system keeps using both.
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    std::unique_ptr<SoundSystem> sound;
};

TEST_F(SilentSound, EndNoticeComesBetweenFramesAfterTheLengthNeverInsidePlay) {
    frame(0);
    auto ch = sound->play("sd_great1");
    auto ends = counted(ch);
    EXPECT_EQ(queue.pending(), 0u);
    frame(999);
    EXPECT_EQ(*ends, 0);
    EXPECT_TRUE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->positionMs(), 999);
    // Stepped by hand instead of through frame(), to look at the state between update() and
    // drain(): the channel has already ended while its notice still waits.
    clock.set(1000);
    sound->update();
    EXPECT_EQ(*ends, 0);  // posted, not run inside update
    EXPECT_TRUE(ch->ended());
    queue.drain();
    EXPECT_EQ(*ends, 1);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 1000);
    frame(5000);
    EXPECT_EQ(*ends, 1);
}

TEST_F(SilentSound, LoopsPlayTheSoundThatManyTimesFromTheOffset) {
    struct Case {
        double offset;
        int loops;
        double endsAt;
    };
    // Each play runs from the offset to the end of the sound, so the total is (1000 - offset) *
    // loops: offset 400 with 3 loops gives 600 * 3 = 1800.
    for (Case c : {Case{0, 1, 1000}, Case{0, 3, 3000}, Case{400, 1, 600}, Case{400, 3, 1800}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " loops " << c.loops);
        // The clock runs on from case to case, so the end times count from here.
        const double t0 = clock.nowMs();
        auto ch = sound->play("sd_great1", c.offset, c.loops);
        auto ends = counted(ch);
        EXPECT_DOUBLE_EQ(ch->positionMs(), c.offset);
        frame(t0 + c.endsAt - 1);
        EXPECT_EQ(*ends, 0);
        frame(t0 + c.endsAt);
        EXPECT_EQ(*ends, 1);
    }
}

TEST_F(SilentSound, PositionWrapsToTheOffsetAtEachLoop) {
    frame(0);
    auto ch = sound->play("sd_great1", 400, 3);
    frame(700);  // 600 ms per play: 100 ms into the second
    // The second play starts at the offset again, so the position is 400 + 100.
    EXPECT_DOUBLE_EQ(ch->positionMs(), 500);
}

TEST_F(SilentSound, EndlessLoopPlaysUntilStoppedAndStopGivesNoNotice) {
    frame(0);
    // A loop count of 0 means endless.
    auto ch = sound->play("fx_click", 0, 0);
    auto ends = counted(ch);
    frame(60000);
    EXPECT_TRUE(ch->playing());
    clock.set(60050);
    ch->stop();
    EXPECT_TRUE(ch->stopped());
    // 60050 is 300 full plays of 200 ms and 50 ms of the next.
    EXPECT_DOUBLE_EQ(ch->positionMs(), 50);
    ch->stop();
    frame(70000);
    EXPECT_EQ(*ends, 0);
    EXPECT_EQ(sound->playingCount(), 0u);
    // One entry only: the second stop() on a stopped channel logs nothing.
    EXPECT_EQ(sound->log().ids(SoundEvent::Kind::Stopped), std::vector<std::string>{"fx_click"});
}

TEST_F(SilentSound, StopAfterTheEndIsPostedCancelsNothingAndRunsOnce) {
    frame(0);
    auto ch = sound->play("fx_click");
    int ends = 0;
    ch->onEnd([&] {
        ++ends;
        ch->stop();  // from inside its own notice: harmless
        // Registered after the end, this one is never called: the count is still 1 after another
        // frame.
        ch->onEnd([&] { ++ends; });
    });
    frame(200);
    frame(400);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(ch->ended());
}

TEST_F(SilentSound, UnknownIdIsTracedAndEndsOnTheNextFrame) {
    engine::system::TraceCapture trace;
    frame(0);
    auto ch = sound->play("sd_nope", 0, 0);  // even an endless request ends
    auto ends = counted(ch);
    EXPECT_FALSE(ch->known());
    EXPECT_TRUE(trace.contains("unknown sound id \"sd_nope\""));
    EXPECT_EQ(*ends, 0);
    // The clock has not moved, so an unknown sound is over at once, yet its notice still waits for
    // update() and the drain.
    frame(0);
    EXPECT_EQ(*ends, 1);
    ASSERT_EQ(sound->log().events().size(), 2u);
    EXPECT_FALSE(sound->log().events()[0].known);
}

TEST_F(SilentSound, ManyChannelsEndEachAfterItsOwnLength) {
    frame(0);
    auto a = sound->play("fx_click");
    auto b = sound->play("fx_click");
    auto c = sound->play("sd_great1");
    frame(100);
    auto d = sound->play("fx_click");
    EXPECT_EQ(sound->playingCount(), 4u);
    frame(200);
    EXPECT_TRUE(a->ended());
    EXPECT_TRUE(b->ended());
    EXPECT_TRUE(d->playing());
    frame(300);
    // Started at 100, it ends at 300, while the two clicks started at 0 ended at 200.
    EXPECT_TRUE(d->ended());
    EXPECT_TRUE(c->playing());
    EXPECT_EQ(sound->log().ids(SoundEvent::Kind::Ended),
              (std::vector<std::string>{"fx_click", "fx_click", "fx_click"}));
}

TEST_F(SilentSound, APlayingChannelNeedsNoHandleAndItsNoticeHoldsItsReceiverWeakly) {
    frame(0);
    struct Owner {
        int ends = 0;
    };
    auto owner = std::make_shared<Owner>();
    auto gone = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = gone;
    // The returned handle is dropped at the end of the statement, so the system itself must keep
    // the channel alive until it ends. The receiver is passed apart from the function instead of
    // being captured, which would hold it strongly.
    sound->play("fx_click")->onEnd(owner, [](Owner& o) { ++o.ends; });
    sound->play("fx_click")->onEnd(gone, [](Owner& o) { ++o.ends; });
    gone.reset();
    // Expired right after the reset, before any frame: the pending notice does not keep its
    // receiver alive. When the channel ends, that notice has nobody left to call.
    EXPECT_TRUE(watch.expired());
    frame(200);
    EXPECT_EQ(owner->ends, 1);
}

TEST_F(SilentSound, VolumesAreClampedAndTheLogKeepsTheCallersNote) {
    frame(0);
    PlayOptions o;
    o.volume = 3;
    o.note = "immediate";
    auto ch = sound->play("fx_click", o);
    EXPECT_EQ(ch->volume(), 1);
    ch->setVolume(-1);
    EXPECT_EQ(ch->volume(), 0);
    // NaN fails every ordered comparison, so a clamp made of those can let it through; it has to
    // come out as 0.
    sound->setMasterVolume(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(sound->masterVolume(), 0);
    EXPECT_EQ(sound->log().events().back().note, "immediate");
}

TEST_F(SilentSound, ChannelsOutlivingTheSystemAreStoppedAndInert) {
    frame(0);
    auto ch = sound->play("sd_bg_game", 0, 0);
    int ends = 0;
    ch->onEnd([&] { ++ends; });
    clock.set(250);
    // No update() ran after the clock moved, so the position of 250 is taken while the system is
    // being destroyed. From then on the channel must bear stop() and setVolume() without a system
    // behind it, and no end notice may reach the queue.
    sound.reset();
    EXPECT_TRUE(ch->stopped());
    EXPECT_DOUBLE_EQ(ch->positionMs(), 250);
    ch->stop();
    ch->setVolume(0.5);
    queue.drain();
    EXPECT_EQ(ends, 0);
}

TEST(SoundSystemGlobal, DefaultIsSilentAndAnInstalledSystemReplacesIt) {
    engine::system::TraceCapture trace;
    auto& fallback = SoundSystem::global();
    // The default system does not know this id; the installed one below does, which shows which of
    // them answered.
    EXPECT_FALSE(fallback.play("fx_click")->known());
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    auto lib = std::make_shared<SoundLibrary>();
    lib->add({"fx_click", 200, SoundKind::Effect, "", {}});
    auto mine = std::make_shared<SoundSystem>(lib, makeSilentBackend(), clock, queue);
    auto previous = SoundSystem::install(mine);
    EXPECT_EQ(&SoundSystem::global(), mine.get());
    EXPECT_TRUE(SoundSystem::global().play("fx_click")->known());
    // The global system outlives this test, while the clock and queue used by the installed one
    // are locals here, so the earlier system has to be put back before they go.
    SoundSystem::install(previous);
    EXPECT_EQ(&SoundSystem::global(), &fallback);
}

}  // namespace
