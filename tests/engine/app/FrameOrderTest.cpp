/*
 * Drives an engine by hand, without a window, to pin down the order of work inside one frame, and
 * checks how command-line arguments are read. The frame tests give the engine a queue they own,
 * let listeners, hooks, scripts and a presenter write into a log or counter, and compare it after
 * the frames they ran. The argument tests need no engine: they feed word lists to
 * CommandLine::parse and look at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/Engine.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/system/MainQueue.hpp"
#include "tests/support/CaseName.hpp"

using namespace engine;

namespace {

// Puts the draw into the same log as everything else, so its place after the scripts can be
// compared. The log is borrowed and has to outlive the last present().
struct Recorder : Presenter {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void present(Stage&) override { log->push_back("draw"); }
};

}  // namespace

// One display frame: queued work in arrival order, then enter-frame, then
// the frame hooks, then clips advance and the scripts of entered frames run,
// then the draw.
TEST(FrameOrder, OneDisplayFrame) {
    system::MainQueue queue;
    Engine eng(nullptr, &queue);
    std::vector<std::string> log;
    eng.setPresenter(std::make_shared<Recorder>(&log));

    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    auto clip = std::make_shared<MovieClip>(tl);
    clip->addFrameScript(1, [&] { log.push_back("script 1"); });
    clip->addFrameScript(2, [&] { log.push_back("script 2"); });
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame on frame " + std::to_string(clip->currentFrame())); });
    eng.addFrameHook([&](double) { log.push_back("hook a"); });
    eng.addFrameHook([&](double) { log.push_back("hook b"); });
    eng.stage().addChild(clip);
    queue.post([&] { log.push_back("input"); });
    // Work posted from inside queued work waits for the next drain: the inner entry is missing
    // from the first frame's log and opens the second's.
    queue.post([&] {
        log.push_back("completion");
        queue.post([&] { log.push_back("posted while draining"); });
    });

    eng.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "completion", "enterFrame on frame 1", "hook a", "hook b",
                                             "script 1", "draw"}));
    log.clear();
    eng.runFrame();
    // The first frame ran script 1 without advancing the clip. Here it steps from 1 to 2 after
    // enter-frame, so the listener still reads frame 1 while the script is already that of frame
    // 2.
    EXPECT_EQ(log, (std::vector<std::string>{"posted while draining", "enterFrame on frame 1", "hook a", "hook b",
                                             "script 2", "draw"}));
    log.clear();
    eng.runFrame();  // loops back to frame 1 and runs its script again
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame on frame 2", "hook a", "hook b", "script 1", "draw"}));
}

TEST(FrameOrder, HookRemovedDuringAFrameDoesNotRunLaterInIt) {
    system::MainQueue queue;
    Engine eng(nullptr, &queue);
    int bRuns = 0;
    Engine::HookId b = 0;
    // The id is captured by reference since b is assigned after this hook is added. Hooks run in
    // the order added, so the first removes the second before its turn; the second frame repeats
    // the removal with an id that is already gone.
    eng.addFrameHook([&](double) { eng.removeFrameHook(b); });
    b = eng.addFrameHook([&](double) { ++bRuns; });
    eng.runFrame();
    eng.runFrame();
    EXPECT_EQ(bRuns, 0);
}

TEST(FrameOrder, HeadlessRunMovesTheManualClockOneFrameEachAndPassesItToHooks) {
    system::MainQueue queue;
    Engine eng(nullptr, &queue);
    std::vector<double> times;
    eng.addFrameHook([&](double now) { times.push_back(now); });
    eng.runHeadless(3);
    ASSERT_EQ(times.size(), 3u);
    // With no other rate set, the engine runs at 24 frames a second, so a frame lasts 1000 / 24,
    // about 41.67 ms. The first hook call already sees one step, and the third sees 125 ms.
    EXPECT_NEAR(times[0], 1000.0 / 24, 1e-9);
    EXPECT_NEAR(times[2], 3000.0 / 24, 1e-9);
    EXPECT_EQ(eng.frameCount(), 3u);
}

TEST(Engine, LoadsTheShippedAssets) {
    system::MainQueue queue;
    Engine eng(nullptr, &queue);
    auto errors = eng.loadAssets(std::filesystem::path(LT_SOURCE_DIR) / "assets");
    for (auto& e : errors) ADD_FAILURE() << e;
    EXPECT_EQ(eng.descriptor().id, "com.lumotavern.restaurant");
    EXPECT_DOUBLE_EQ(eng.frameRate(), 24);
    EXPECT_TRUE(eng.library().has("EngineBoot"));
    eng.library().clearSymbols();
}

struct ArgsCase {
    std::vector<std::string> args;
    bool ok;
};

class CommandLineParse : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineParse, AcceptsTheDocumentedFlagsOnly) {
    std::string err;
    auto c = CommandLine::parse(GetParam().args, &err);
    EXPECT_EQ(c.has_value(), GetParam().ok) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse,
                         ::testing::Values(ArgsCase{{"--headless", "--frames", "48"}, true},
                                           ArgsCase{{"--size", "1280x720", "--fullscreen", "--lang", "zh-CN"}, true},
                                           ArgsCase{{"--dpi", "326", "--data-dir", "/tmp/x", "--screenshot", "a.png"}, true},
                                           ArgsCase{{"--frames"}, false}, ArgsCase{{"--frames", "-1"}, false},
                                           ArgsCase{{"--present", "surface"}, true},
                                           ArgsCase{{"--present", "gpu"}, false}, ArgsCase{{"--present"}, false},
                                           ArgsCase{{"--size", "1280"}, false}, ArgsCase{{"--dpi", "abc"}, false},
                                           ArgsCase{{"--bogus"}, false}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a case name and
                             // wants each one unique, so the joined arguments go through
                             // caseName().
                             std::string flags;
                             for (const auto& a : info.param.args) flags += a + " ";
                             return test_support::caseName(flags);
                         });

TEST(CommandLine, ValuesLand) {
    auto c = CommandLine::parse({"--headless", "--frames", "48", "--size", "800x600", "--present", "texture"}, nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->present, PresentPath::Texture);
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->frames, 48);
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 600);
}
