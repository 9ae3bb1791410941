/*
 * Drives timeline clips frame by frame and checks the shown frame, the children that exist there
 * and the scripts that ran. A clip moves in two ways: the stage's advanceClips steps it, and a
 * goto call jumps at once, with or without a stage. The first stage pass after a clip joins shows
 * frame 1 without stepping, so most counts of passes begin there. Children come from the
 * placements, whose spans decide when an object is built, kept or dropped, unless code has taken
 * the object over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Stage.hpp"
#include "engine/system/Trace.hpp"

using namespace engine;

namespace {

// A 10-frame timeline: "door" spans 1..4 (moving from x 0 to x 30), "sign"
// spans 3..10, labels "open" on 3 and "closed" on 8, a stop mark on 10.
struct Fixture {
    // Counts factory calls, which is how the tests tell a kept door from a rebuilt one. The
    // factory captures this, so the fixture has to stay in place while a clip can still build
    // doors.
    int doorsMade = 0;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();
    Fixture() {
        timeline->symbol = "Hall";
        timeline->totalFrames = 10;
        timeline->labels = {{"open", 3}, {"closed", 8}};
        timeline->stops = {10};
        TimelinePlacement door;
        door.name = "door";
        door.firstFrame = 1;
        door.lastFrame = 4;
        // Each key is a frame, an x and a y. Between keys the position is interpolated: frame 2 is
        // a third of the way from 0 to 30, so x is 10.
        door.keys = {{1, 0, 0}, {4, 30, 0}};
        door.create = [this] {
            ++doorsMade;
            return std::make_shared<Sprite>();
        };
        TimelinePlacement sign;
        sign.name = "sign";
        sign.firstFrame = 3;
        sign.lastFrame = 10;
        sign.keys = {{3, 5, 5}};
        sign.create = [] { return std::make_shared<Sprite>(); };
        timeline->placements = {door, sign};
    }
    std::shared_ptr<MovieClip> clip() {
        auto c = std::make_shared<MovieClip>(timeline);
        c->setName("hall");
        return c;
    }
};

}  // namespace

TEST(MovieClip, ChildKeepsIdentityOverItsSpanAndIsNewOnReentry) {
    Fixture f;
    auto stage = std::make_shared<Stage>();
    auto clip = f.clip();
    stage->addChild(clip);
    // Found before any advance: the children of frame 1 are already there once the clip has been
    // built.
    auto door = clip->getChildByName("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(f.doorsMade, 1);
    EXPECT_EQ(clip->getChildByName("sign"), nullptr);
    for (int i = 0; i < 4; ++i) stage->advanceClips();  // frames 1 (shown), 2, 3, 4
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->getChildByName("door"), door);
    EXPECT_DOUBLE_EQ(door->x(), 30);
    stage->advanceClips();  // frame 5: the door's span is over
    EXPECT_EQ(clip->getChildByName("door"), nullptr);
    EXPECT_EQ(door->parent(), nullptr);
    // Frame 5 was outside the span, so going back to 2 enters it afresh and calls the factory
    // again. The old door, still held by the test, is not reused.
    clip->gotoAndStop(2);
    auto again = clip->getChildByName("door");
    ASSERT_TRUE(again);
    EXPECT_NE(again, door);
    EXPECT_EQ(f.doorsMade, 2);
    EXPECT_DOUBLE_EQ(again->x(), 10);  // linear between the keys of frames 1 and 4
}

TEST(MovieClip, GotoBuildsChildrenAtOnceInTimelineOrder) {
    Fixture f;
    auto clip = f.clip();  // not even on a stage
    clip->gotoAndStop("open");
    EXPECT_EQ(clip->currentFrame(), 3);
    // Stops the test on a wrong count, since the next lines dereference the children by index.
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(0)->name(), "door");
    EXPECT_EQ(clip->getChildAt(1)->name(), "sign");
    // A child that enters later still goes below the later placements: code
    // children stay on top.
    auto mine = std::make_shared<Sprite>();
    clip->addChild(mine);
    // Frame 8 drops the door and keeps the sign, frame 1 drops the sign and builds a door, and
    // frame 3 builds a sign. Both new children must slot in under the sprite added by code, giving
    // door, sign, mine.
    clip->gotoAndStop(8);
    clip->gotoAndStop(1);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildAt(0)->name(), "door");
    EXPECT_EQ(clip->getChildAt(1)->name(), "sign");
    EXPECT_EQ(clip->getChildAt(2), mine);
}

TEST(MovieClip, ScriptsRunOnEntryButNotAgainOnGotoToTheShownFrame) {
    Fixture f;
    auto stage = std::make_shared<Stage>();
    auto clip = f.clip();
    std::vector<int> ran;
    // The frame number is captured by value because the loop variable is gone by the time a script
    // runs.
    for (int fr : {1, 3, 4}) clip->addFrameScript(fr, [&ran, fr] { ran.push_back(fr); });
    stage->addChild(clip);
    EXPECT_TRUE(ran.empty());  // frame 1's script waits for the frame's script pass
    stage->advanceClips();     // the first display frame shows frame 1
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(clip->currentFrame(), 1);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndStop(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));  // at once, inside the call
    clip->gotoAndStop(3);
    // The label "open" is frame 3, which is already shown, so nothing is entered and the script
    // does not run a third time.
    clip->gotoAndStop("open");
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    clip->gotoAndPlay(3);  // same frame: just plays on
    EXPECT_TRUE(clip->isPlaying());
    // The script of frame 4 shows that the goto to the current frame did restart playback after
    // the earlier stop.
    stage->advanceClips();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MovieClip, FrameOneScriptRegisteredAfterCreationRunsInTheNextScriptPass) {
    Fixture f;
    auto stage = std::make_shared<Stage>();
    auto clip = f.clip();
    // Keeps the clip on frame 1 for both passes. The script must still run in the first one, and
    // staying on the frame must not run it again in the second.
    clip->stop();
    int ran = 0;
    clip->addFrameScript(1, [&] { ++ran; });
    stage->addChild(clip);
    stage->advanceClips();
    EXPECT_EQ(ran, 1);
    stage->advanceClips();
    EXPECT_EQ(ran, 1);
}

TEST(MovieClip, GotoFromInsideAScriptEntersTheNewFrameThere) {
    Fixture f;
    auto clip = f.clip();
    std::vector<std::string> log;
    clip->addFrameScript(3, [&] {
        log.push_back("3 begins");
        // The nested goto completes inside this script: frame 8 is entered and its script has run
        // before the call returns. Its stop also wins over the gotoAndPlay that started this
        // script.
        clip->gotoAndStop(8);
        log.push_back("3 ends on " + std::to_string(clip->currentFrame()));
    });
    clip->addFrameScript(8, [&] { log.push_back("8"); });
    clip->gotoAndPlay(3);
    EXPECT_EQ(log, (std::vector<std::string>{"3 begins", "8", "3 ends on 8"}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->getChildByName("door"), nullptr);
    EXPECT_EQ(clip->currentLabel(), "closed");
}

TEST(MovieClip, LabelsAndUnknownLabelsAndFrameRange) {
    system::TraceCapture trace;
    Fixture f;
    auto clip = f.clip();
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->currentLabel(), "open");  // the nearest label before
    EXPECT_EQ(clip->currentFrameLabel(), "");
    // An unknown label changes nothing but the trace, which names the clip, its symbol and the
    // label. A frame number out of range is treated differently: 99 is clamped to the last frame,
    // 10.
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_TRUE(trace.contains("MovieClip 'hall' (symbol 'Hall'): gotoAndStop unknown frame label 'nowhere'"));
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_TRUE(trace.contains("frame 99 is outside 1..10"));
}

TEST(MovieClip, LoopsWhilePlayingAndHonoursStopMarks) {
    auto stage = std::make_shared<Stage>();
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 3;
    auto clip = std::make_shared<MovieClip>(tl);
    stage->addChild(clip);
    std::vector<int> seen;
    // The first pass shows frame 1, so five passes give 1, 2, 3 and then wrap round to 1, 2.
    for (int i = 0; i < 5; ++i) {
        stage->advanceClips();
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));

    Fixture f;
    auto hall = f.clip();
    stage->addChild(hall);
    hall->gotoAndPlay(8);
    // From 8 the two passes reach 9 and 10, where the stop mark halts the clip. Without the mark
    // the third pass would wrap to frame 1.
    stage->advanceClips();
    stage->advanceClips();
    EXPECT_EQ(hall->currentFrame(), 10);
    EXPECT_FALSE(hall->isPlaying());
    stage->advanceClips();
    EXPECT_EQ(hall->currentFrame(), 10);
}

TEST(MovieClip, OffStageClipsDoNotAdvance) {
    Fixture f;
    auto stage = std::make_shared<Stage>();
    auto clip = f.clip();
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClip, CodeTakesChildrenAwayFromTheTimeline) {
    Fixture f;
    auto clip = f.clip();
    auto door = clip->getChildByName("door");
    door->setX(500);  // moved by code: the timeline stops animating it
    // The last key would put the door at x 30. Setting x by hand has released it from the
    // timeline, so it stays at 500.
    clip->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(door->x(), 500);
    // Taken out by code: not rebuilt while the span lasts...
    auto elsewhere = std::make_shared<Sprite>();
    // Moving the door to another parent counts as taking it out. Frame 2 lies in the same span of
    // 1 to 4, so the timeline leaves the gap open and the factory count stays at 1.
    elsewhere->addChild(door);
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("door"), nullptr);
    EXPECT_EQ(f.doorsMade, 1);
    // ...but a new one comes when the span is entered again.
    clip->gotoAndStop(6);
    // Frame 6 ended the span, so this enters it anew. The replacement is a second object, and the
    // first door remains with its new parent.
    clip->gotoAndStop(1);
    EXPECT_NE(clip->getChildByName("door"), nullptr);
    EXPECT_EQ(f.doorsMade, 2);
    EXPECT_EQ(door->parent(), elsewhere.get());
}

TEST(MovieClip, ScriptThatDropsTheClipIsSafe) {
    Fixture f;
    auto stage = std::make_shared<Stage>();
    std::weak_ptr<MovieClip> weak;
    {
        auto clip = f.clip();
        weak = clip;
        // Captures a raw pointer so that the script does not own its clip. After this block the
        // stage holds the only reference, which the script drops in the second pass, when frame 2
        // is entered.
        clip->addFrameScript(2, [raw = clip.get()] {
            raw->removeFromParent();
            raw->stop();  // still alive for the rest of its script
        });
        stage->addChild(clip);
    }
    stage->advanceClips();
    stage->advanceClips();
    EXPECT_TRUE(weak.expired());
}

TEST(MovieClip, GuardedScriptsSkipAGoneReceiver) {
    Fixture f;
    auto clip = f.clip();
    int calls = 0;
    auto receiver = std::make_shared<int>(0);
    // The weak pointer guards the script. The receiver is released before frame 3 is entered, so
    // the script is skipped although the frame itself is shown.
    clip->addFrameScript(3, std::weak_ptr<const void>(receiver), [&] { ++calls; });
    receiver.reset();
    clip->gotoAndStop(3);
    EXPECT_EQ(calls, 0);
}

TEST(MovieClip, FrameIsATweenableProperty) {
    Fixture f;
    auto clip = f.clip();
    // A fractional frame is rounded to the nearest, 7.6 to 8, and setting it leaves the clip
    // stopped. A tween can therefore pass any value in between.
    ASSERT_TRUE(clip->setNumber("frame", 7.6));
    double v = 0;
    ASSERT_TRUE(clip->getNumber("frame", v));
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(clip->isPlaying());
}
