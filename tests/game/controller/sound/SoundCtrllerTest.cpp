/*
 * Sends requests to the sound controller under a simulated clock and checks which clips start,
 * stop and call back, and in what order. Ordinary requests share one queue, whose current clip
 * holds it until it ends or is stopped, while immediate clips sound beside it. Tests read a log of
 * starts and stops, and completion and start callbacks leave words in a shared list. The log grows
 * through a whole test, so later expectations list the earlier clips too. Waiting times are built
 * from the clip lengths SHORT and LONG plus some slack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vo/GameData.hpp"
#include "tests/support/SoundFixture.hpp"

namespace sound_test {

using test_support::SoundFixture;
namespace {

using game::FxSound;
using ::testing::ElementsAre;

class SoundCtrllerTest : public SoundFixture {
protected:
    // The language is static and outlives a test, so it is set afresh here. The language suite can
    // then change it in a test body without affecting the next test of this class.
    void SetUp() override {
        SoundFixture::SetUp();
        game::GameData::lang = 2;  // ids play as requested unless a test says otherwise
    }
    // A callback that notes `what` in `notes`.
    engine::tween::Callback note(std::string what) {
        // Captures the text by value, because the callback runs during a later run(), when the
        // argument is long gone.
        return [this, what] { notes.push_back(what); };
    }
    // Callbacks of clips and their starts land here in the order they fire, so one comparison
    // checks both.
    std::vector<std::string> notes;
};

TEST_F(SoundCtrllerTest, ImmediateClipsPlayBesideTheQueue) {
    sounds().showFx("t_a");                 // ordinary: holds the queue
    sounds().showFx("t_b", 1, {}, true);    // immediate: plays at once beside it
    sounds().showFxNow("t_c");
    EXPECT_THAT(started(), ElementsAre("t_a", "t_b", "t_c"));
    EXPECT_TRUE(sounds().isFxPlaying());

    // With only immediate clips sounding, an ordinary request starts at once.
    run(SHORT + 200);
    sounds().showFxNow("t_long");
    sounds().showFx("t_a");
    EXPECT_EQ(started().back(), "t_a");
    EXPECT_EQ(sounds().queuedCount(), 0u);
}

TEST_F(SoundCtrllerTest, OrdinaryRequestsPlayOneAfterAnotherInOrder) {
    // The arguments are id, number of plays, completion callback, immediate flag and start
    // callback. Two more may follow: the start offset in milliseconds and whether an older clip of
    // the same id is destroyed.
    sounds().showFx("t_long", 1, note("long done"), false, note("long start"));
    sounds().showFx("t_a", 1, note("a done"), false, note("a start"));
    sounds().showFx("t_b", 1, note("b done"), false, note("b start"));
    EXPECT_THAT(started(), ElementsAre("t_long"));
    EXPECT_EQ(sounds().queuedCount(), 2u);

    // Stops 100 ms short of the end. The next run goes 100 ms past it, so t_a's start is pinned to
    // that window.
    run(LONG - 100);
    EXPECT_THAT(started(), ElementsAre("t_long")) << "a queued clip waits for the previous one to end";
    run(200);
    EXPECT_THAT(started(), ElementsAre("t_long", "t_a"));
    ASSERT_EQ(startTimes("t_a").size(), 1u);
    EXPECT_GE(startTimes("t_a")[0], LONG);
    run(SHORT + 200);
    EXPECT_THAT(started(), ElementsAre("t_long", "t_a", "t_b"));
    run(SHORT + 200);
    // A clip's completion fires before the start callback of the next one in the queue.
    EXPECT_THAT(notes, ElementsAre("long start", "long done", "a start", "a done", "b start", "b done"));
    EXPECT_FALSE(sounds().isFxPlaying());
    // A clip that plays to its end also leaves the registry, unlike one that is stopped by id.
    EXPECT_EQ(sounds().registeredCount(), 0u);
}

TEST_F(SoundCtrllerTest, RequestFromInsideACompletionQueuesBehindThoseWaiting) {
    // t_b is already waiting when this completion runs. The queue's holder has just ended, but t_c
    // must not slip into the gap: it goes behind t_b.
    sounds().showFx("t_a", 1, [this] { sounds().showFx("t_c"); });
    sounds().showFx("t_b");
    run(3 * SHORT + 400);
    EXPECT_THAT(started(), ElementsAre("t_a", "t_b", "t_c"));
}

struct LoopCase {
    // Number of plays for one request; 0 repeats until stopped.
    int loop;
    int minPlays;  // within the run below, which has room for five plays
    int maxPlays;
    int expectedCallbacks;
};

class SoundLoops : public SoundCtrllerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SoundLoops, PlaysFromTheOffsetThenCallsBackOnce) {
    const LoopCase& c = GetParam();
    int callbacks = 0;
    sounds().showFx("t_long", c.loop, [&] { ++callbacks; }, true, {}, 400);
    // A play that starts at 400 lasts LONG - 400, so this is time for five plays and a little
    // more. The endless case accepts 4 to 6, which leaves room for delays between plays and for a
    // sixth just begun.
    run(5 * (LONG - 400) + 300);
    const int plays = static_cast<int>(startTimes("t_long").size());
    EXPECT_GE(plays, c.minPlays);
    EXPECT_LE(plays, c.maxPlays);
    // Looks at every start, so the repeats are checked too: they begin at the offset again, not at
    // 0.
    for (auto& e : log().events()) {
        if (e.kind == engine::sound::SoundEvent::Kind::Started) {
            EXPECT_EQ(e.startOffsetMs, 400);
        }
    }
    // The callback belongs to the request, not to a play: three plays still give one call.
    EXPECT_EQ(callbacks, c.expectedCallbacks);
}

INSTANTIATE_TEST_SUITE_P(Counts, SoundLoops,
                         ::testing::Values(LoopCase{1, 1, 1, 1}, LoopCase{3, 3, 3, 1},
                                           LoopCase{0, 4, 6, 0}),  // endless: never calls back
                         [](const auto& info) { return "loop" + std::to_string(info.param.loop); });

TEST_F(SoundCtrllerTest, StoppingAQueuedLoopFreesTheQueueAtOnce) {
    sounds().showFx("fx_dao_yan", 0, note("loop done"));  // an ordinary endless pour loop
    sounds().showFx("t_a", 1, {}, false, note("a start"));
    EXPECT_THAT(started(), ElementsAre("fx_dao_yan"));

    sounds().stopFx("fx_dao_yan");
    EXPECT_THAT(started(), ElementsAre("fx_dao_yan", "t_a")) << "the waiting request plays at once";
    EXPECT_THAT(notes, ElementsAre("a start"));
    // Stopped but still registered: tryShow does nothing until a new request.
    ASSERT_NE(sounds().registered("fx_dao_yan"), nullptr);
    // The stopped clip keeps its place in the registry, so a lookup by id can succeed for a clip
    // that is silent. Check isStopped() as well.
    EXPECT_TRUE(sounds().registered("fx_dao_yan")->isStopped());
    sounds().tryShow("fx_dao_yan");
    EXPECT_EQ(startTimes("fx_dao_yan").size(), 1u);

    // Lets t_a end first. Otherwise it would hold the queue and the loop below would wait instead
    // of starting at once.
    run(SHORT + 200);
    // The same loop requested again plays at once.
    sounds().showFx("fx_dao_yan", 0);
    EXPECT_EQ(startTimes("fx_dao_yan").size(), 2u);
    run(3000);
    EXPECT_TRUE(notes.size() == 1) << "a stopped clip never calls back";
}

TEST_F(SoundCtrllerTest, ShortPoursDuringAVoiceLeaveNoLoopSoundingAfterTheLastStop) {
    sounds().showFx("sd_great1", 1, note("voice done"));  // a praise voice holds the queue
    const double voiceMs = sound_->library().find("sd_great1")->lengthMs;
    // The three pours take 3 x 200 = 600 ms. The voice must outlast them, or the queue would come
    // free midway and a loop could rightly start.
    ASSERT_GT(voiceMs, 600);
    for (int pour = 0; pour < 3; ++pour) {
        sounds().showFx("fx_dao_you", 0);
        run(100);
        // The loop has not started yet, so this stop has to take the request out of the queue. If
        // it stayed there, it would begin when the voice ends, with no further stop to silence it.
        sounds().stopFx("fx_dao_you");
        run(100);
    }
    EXPECT_EQ(sounds().queuedCount(), 0u) << "a stop drops the loop's waiting requests";
    const double lastStop = h.nowMs();
    run(10000);
    EXPECT_TRUE(startTimes("fx_dao_you").empty()) << "no copy of the loop is heard after the last stop";
    EXPECT_THAT(notes, ElementsAre("voice done")) << "the voice itself plays out";
    EXPECT_FALSE(sounds().isFxPlaying());

    // Poured again once the queue is free: one copy sounds until its stop.
    sounds().showFx("fx_dao_you", 0);
    ASSERT_EQ(startTimes("fx_dao_you").size(), 1u);
    // The start must be later than the last stop, which shows it comes from this new request and
    // not from one left over from the pours.
    EXPECT_GT(startTimes("fx_dao_you")[0], lastStop);
    sounds().stopFx("fx_dao_you");
    EXPECT_EQ(sound_->playingCount(), 0u);
}

TEST_F(SoundCtrllerTest, AnEndlessLoopIsQueuedOnceWhileOtherClipsKeepTheirOrder) {
    sounds().showFx("t_long");  // holds the queue
    for (int i = 0; i < 3; ++i) sounds().showFx("fx_dao_yan", 0);
    EXPECT_EQ(sounds().queuedCount(), 1u) << "the waiting loop is not queued a second time";
    // Clips that play a set number of times queue every request, in order.
    sounds().showFx("t_a");
    sounds().showFx("t_a");
    sounds().showFx("t_b", 2);
    sounds().showFx("t_b", 2);
    // One waiting loop plus four requests for t_a and t_b make 5. The repeat count does not matter
    // here: t_b with 2 plays is still one entry per request.
    EXPECT_EQ(sounds().queuedCount(), 5u);

    run(LONG + 100);
    EXPECT_THAT(started(), ElementsAre("t_long", "fx_dao_yan"));
    sounds().showFx("fx_dao_yan", 0);  // the loop holds the queue and sounds: not queued again
    // The loop left the waiting list when it started, so 5 - 1 = 4, and the request above added
    // nothing.
    EXPECT_EQ(sounds().queuedCount(), 4u);
    sounds().stopFx("fx_dao_yan");
    // Six short plays remain: t_a twice, then two requests for t_b with two plays each. Each play
    // is logged as a start, hence four entries for t_b below.
    run(6 * SHORT + 600);
    EXPECT_THAT(started(), ElementsAre("t_long", "fx_dao_yan", "t_a", "t_a", "t_b", "t_b", "t_b", "t_b"));
    EXPECT_EQ(startTimes("fx_dao_yan").size(), 1u);

    // A stop by id drops a waiting request even when nothing of the id is registered.
    sounds().showFx("t_long");
    sounds().showFx("t_a", 1, note("a done"), false, note("a start"));
    sounds().showFx("t_b");
    sounds().stopFx("t_a");
    run(LONG + SHORT + 400);
    EXPECT_EQ(started().back(), "t_b");
    // These are the two starts from the first half of the test; the dropped request added none.
    EXPECT_EQ(startTimes("t_a").size(), 2u);
    EXPECT_TRUE(notes.empty()) << "a dropped request neither starts nor calls back";
}

TEST_F(SoundCtrllerTest, StoppingAnImmediateClipLeavesTheQueueAlone) {
    sounds().showFx("t_long");  // holds the queue
    sounds().showFx("t_a");     // waits
    sounds().showFxNow("t_b", 1, note("b done"));
    sounds().stopFx("t_b");
    // t_long still sounds and holds the queue. A stop that freed the queue for an immediate clip
    // as well would have started t_a here.
    EXPECT_TRUE(sounds().isFxPlaying());
    EXPECT_EQ(sounds().queuedCount(), 1u);
    EXPECT_THAT(started(), ElementsAre("t_long", "t_b"));
    EXPECT_THAT(stopped(), ElementsAre("t_b"));
    run(LONG + 200);
    EXPECT_THAT(started(), ElementsAre("t_long", "t_b", "t_a"));
    EXPECT_TRUE(notes.empty());
    sounds().stopFx("nothing registered");  // does nothing
}

TEST_F(SoundCtrllerTest, ANewRequestOfTheSameIdReplacesOrKeepsTheOlderClip) {
    sounds().showFxNow("t_long", 1, note("first"));
    run(100);
    // By default a new request destroys the older clip of its id, which is also why "first" is not
    // noted.
    sounds().showFxNow("t_long", 1, note("second"));
    EXPECT_THAT(stopped(), ElementsAre("t_long")) << "destroyCurrent silences the older clip";
    run(LONG + 200);
    EXPECT_THAT(notes, ElementsAre("second"));

    notes.clear();
    sounds().showFxNow("t_long", 1, note("third"));
    run(100);
    // The last argument keeps the older clip sounding, but the id now leads to the newer one. The
    // older clip can no longer be stopped by id, so it plays out and notes "third".
    sounds().showFx("t_long", 1, note("fourth"), true, {}, 0, false);
    EXPECT_EQ(sound_->playingCount(), 2u) << "both sound";
    sounds().stopFx("t_long");  // reaches only the newer
    run(LONG + 200);
    EXPECT_THAT(notes, ElementsAre("third"));
}

TEST_F(SoundCtrllerTest, StopAllLeavesNothingToPlayOrCallBack) {
    sounds().showFx("t_a", 1, note("a"));
    sounds().showFx("t_b", 1, note("b"));
    sounds().showFxNow("t_long", 0, note("long"));
    sounds().stopAllFxs();
    EXPECT_EQ(sounds().registeredCount(), 0u);
    EXPECT_EQ(sounds().queuedCount(), 0u);
    EXPECT_FALSE(sounds().isFxPlaying());
    run(3000);
    // t_b was still waiting when everything was stopped, so it does not appear among the starts.
    EXPECT_THAT(started(), ElementsAre("t_a", "t_long"));
    EXPECT_TRUE(notes.empty());

    // stopAllFxs inside a completion: the queue stays empty and free.
    sounds().showFx("t_a", 1, [this] { sounds().stopAllFxs(); });
    sounds().showFx("t_b");
    run(SHORT + 200);
    EXPECT_EQ(startTimes("t_b").size(), 0u);
    EXPECT_FALSE(sounds().isFxPlaying());
    sounds().showFx("t_c");
    // t_c starts inside its request, which shows that the finished t_a is no longer counted as
    // holding the queue.
    EXPECT_EQ(started().back(), "t_c");
}

TEST_F(SoundCtrllerTest, MuteSilencesEverythingAtOnceAndUnmuteRestores) {
    sounds().showMusic(game::SoundCtrller::MUSIC_GAME);
    sounds().showFxNow("t_long", 0);
    ASSERT_NE(sounds().music().channel(), nullptr);
    // The level music starts with, against 1 for effects. The unmute below brings back each clip's
    // own level, not one common value.
    EXPECT_DOUBLE_EQ(sounds().music().channel()->volume(), 0.2);

    sounds().autoMute(true);
    EXPECT_DOUBLE_EQ(sounds().music().channel()->volume(), 0);
    EXPECT_DOUBLE_EQ(sounds().registered("t_long")->channel()->volume(), 0);
    // No time is run in this test, so t_a is still registered when its volume is read after the
    // unmute.
    sounds().showFxNow("t_a");
    EXPECT_DOUBLE_EQ(sounds().registered("t_a")->channel()->volume(), 0) << "a clip requested while muted starts silent";

    // A level set during mute is kept but not heard: the volume stays 0 here, and the unmute then
    // gives 0.3 instead of the earlier 0.2.
    sounds().changeBgMulti(0.3);
    EXPECT_DOUBLE_EQ(sounds().music().channel()->volume(), 0);
    sounds().autoMute(false);
    EXPECT_DOUBLE_EQ(sounds().music().channel()->volume(), 0.3);
    EXPECT_DOUBLE_EQ(sounds().registered("t_long")->channel()->volume(), 1);
    EXPECT_DOUBLE_EQ(sounds().registered("t_a")->channel()->volume(), 1);
}

TEST_F(SoundCtrllerTest, MusicSwitchesTracksAndRestartsAtItsEnd) {
    sounds().showMusic("sd_bg_start");
    sounds().showMusic("sd_bg_start");  // the same id does not restart the track
    EXPECT_THAT(started(), ElementsAre("sd_bg_start"));
    run(1000);
    sounds().showMusic("sd_bg_game");
    EXPECT_THAT(started(), ElementsAre("sd_bg_start", "sd_bg_game"));
    EXPECT_THAT(stopped(), ElementsAre("sd_bg_start"));
    const double length = sound_->library().find("sd_bg_game")->lengthMs;
    // Music has no request for a second play here, so the third start in the log comes from the
    // track reaching its end.
    run(length + 200);
    EXPECT_THAT(started(), ElementsAre("sd_bg_start", "sd_bg_game", "sd_bg_game")) << "played again from its start";
    EXPECT_DOUBLE_EQ(sounds().music().channel()->startOffsetMs(), 0);
}

// A language and the clip that a request for sd_great1 must play under it. Only language 1 leads
// to the twin; 2 and 3 play the id as asked.
struct LangCase {
    int lang;
    const char* plays;
};

class SoundLanguages : public SoundCtrllerTest, public ::testing::WithParamInterface<LangCase> {};

TEST_P(SoundLanguages, VoicesPlayTheirTwinButAreKeptUnderTheRequestedId) {
    game::GameData::lang = GetParam().lang;
    sounds().showFx("sd_great1");
    EXPECT_THAT(started(), ElementsAre(GetParam().plays));
    ASSERT_NE(sounds().registered("sd_great1"), nullptr);
    // The registry key is the requested id, while soundId() names the clip that really plays.
    // Callers can therefore stop a voice without knowing the language, as the next line does.
    EXPECT_EQ(sounds().registered("sd_great1")->soundId(), GetParam().plays);
    sounds().stopFx("sd_great1");
    EXPECT_THAT(stopped(), ElementsAre(GetParam().plays));
    EXPECT_FALSE(sounds().isFxPlaying());
    // Music never swaps.
    sounds().showMusic("sd_bg_game");
    EXPECT_EQ(started().back(), "sd_bg_game");
}

INSTANTIATE_TEST_SUITE_P(Languages, SoundLanguages,
                         ::testing::Values(LangCase{1, "sd_great1_en"}, LangCase{2, "sd_great1"},
                                           LangCase{3, "sd_great1"}),
                         [](const auto& info) { return "lang" + std::to_string(info.param.lang); });

TEST_F(SoundCtrllerTest, AMissingSoundEndsOnTheNextFrameAndFreesTheQueue) {
    // An endless clip normally has no completion. A missing sound ends all the same and calls
    // back, or it would hold the queue for good.
    sounds().showFx("no_such_sound", 0, note("missing done"));  // ordinary and endless
    sounds().showFx("t_a", 1, {}, false, note("a start"));
    // The end is not reported inside the request, so a caller can finish its own work before the
    // callback arrives.
    EXPECT_TRUE(notes.empty());
    run(200);
    EXPECT_THAT(notes, ElementsAre("missing done", "a start"));
    // The log counts the attempt as one start although there is no such sound in the library.
    EXPECT_EQ(startTimes("no_such_sound").size(), 1u) << "not restarted on every frame";
    EXPECT_EQ(sounds().registered("no_such_sound"), nullptr);
}

}  // namespace
}  // namespace sound_test
