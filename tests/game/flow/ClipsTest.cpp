// The small scripts of the caption and prop clips, on their library clips.
#include <gtest/gtest.h>

#include "FlowFixture.hpp"
#include "game/clips/cha_hu_472.hpp"
#include "game/clips/donghua_chawan_483.hpp"
#include "game/MouseTouch.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// The clips alone, without the root: the project's library, bound as the app
// binds it.
struct ClipBench {
    // The symbols are bound to the game's classes before a clip can be made, because the scripts
    // under test live in those classes. Each bench owns its harness, so a test that needs other
    // capabilities builds another bench.
    explicit ClipBench(engine::system::Capabilities caps = engine::testing::Harness::defaultCapabilities())
        : h(options(caps)) {
        game::MainApp::bindClasses(h.library());
        game::GameData::init();
        game::MouseTouch::init();
    }
    // Static, since it runs in the initializer list before h exists. It takes the assets, stage
    // size and touch input of a default game set-up and replaces just the capabilities.
    static engine::testing::Harness::Options options(const engine::system::Capabilities& caps) {
        auto o = flow_test::GameRun::options({});
        o.capabilities = caps;
        return o;
    }
    // A clip of the symbol on the stage, after its first display frame.
    std::shared_ptr<engine::MovieClip> show(const char* symbol) {
        // An unknown symbol is a non-fatal failure here and gives null, so callers assert on the
        // result before using it.
        auto clip = h.library().createClip(symbol);
        EXPECT_TRUE(clip) << symbol;
        if (!clip) return nullptr;
        clip->setName(symbol);
        h.stage().addChild(clip);
        h.frames(1);
        return clip;
    }
    engine::testing::Harness h;
};

struct LangCase {
    const char* language;
    int frame;
};

// The parameterised cases register as Languages/Captions, apart from the plain Captions tests
// below.
class Captions : public ::testing::TestWithParam<LangCase> {};

TEST_P(Captions, ShowTheFrameOfTheSystemLanguage) {
    auto caps = engine::testing::Harness::defaultCapabilities();
    // Must be set before the bench is built: the bench copies the capabilities, so a later change
    // would not reach it.
    caps.language = GetParam().language;
    ClipBench b(caps);
    for (const char* symbol : {"beierdgfv__49", "areusure_1505"}) {
        auto clip = b.show(symbol);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->currentFrame(), GetParam().frame) << symbol;
        // Three more frames would expose a caption that picks the right frame but then plays on.
        b.h.frames(3);
        EXPECT_EQ(clip->currentFrame(), GetParam().frame) << symbol << " stays";
    }
}

// French stands for a language without a frame of its own and expects frame 1, as English does.
INSTANTIATE_TEST_SUITE_P(Languages, Captions,
                         ::testing::Values(LangCase{"en", 1}, LangCase{"zh-CN", 2}, LangCase{"zh-TW", 3},
                                           LangCase{"fr", 1}),
                         [](const auto& info) { return test_support::caseName(info.param.language); });

TEST(Captions, MoreAppsShowsOnAndroidOnly) {
    for (const char* maker : {"Android samsung", "Desktop Linux", "iOS Apple"}) {
        auto caps = engine::testing::Harness::defaultCapabilities();
        caps.manufacturer = maker;
        ClipBench b(caps);
        auto clip = b.show("moreapp_txt_1480");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->visible(), std::string(maker).starts_with("Android")) << maker;
    }
}

TEST(Captions, TextCaptionLetsTapsThroughToWhatLiesBelow) {
    ClipBench b;
    auto below = std::make_shared<engine::Sprite>();
    below->graphics().beginFill(0);
    // Centred on the sprite's origin: at (400, 300) it covers x 100 to 700 and y 200 to 400, so
    // the tap at (400, 322) falls inside it.
    below->graphics().drawRect(-300, -100, 600, 200);
    int taps = 0;
    below->addEventListener("touchTap", [&](engine::Event&) { ++taps; });
    b.h.stage().addChild(below);
    // Added after the sprite, so the caption lies on top and would take the tap if it accepted
    // input.
    auto caption = b.show("输入文本_1516");
    ASSERT_TRUE(caption);
    below->setPosition(400, 300);
    caption->setPosition(400, 300);
    b.h.tap({400, 322});  // on the caption's stars
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(caption->mouseEnabled());
    EXPECT_FALSE(caption->mouseChildren());
}

TEST(Props, TogglePotGoesOneTwoThreeTwoThree) {
    ClipBench b;
    auto pot = b.show("taidomgh_473");
    ASSERT_TRUE(pot);
    pot->setPosition(500, 500);
    EXPECT_EQ(pot->currentFrame(), 1);
    std::vector<int> frames;
    // Four taps are needed to see the cycle repeat: the third must give 2 again, not the resting
    // frame 1.
    for (int i = 0; i < 4; ++i) {
        b.h.tap({500, 500});
        b.h.frames(2);
        frames.push_back(pot->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 2, 3}));
}

// A tap prop whose frame 2 holds a one-shot: the one-shot sends it back to
// frame 1 at its last scripted frame, so every tap plays it once.
TEST(Props, OneShotsPlayOncePerTapAndRearmTheirProp) {
    for (const auto& [symbol, last] : {std::pair{game::cha_hu_472::SYMBOL, game::cha_hu_472::LAST_FRAME},
                                       std::pair{game::donghua_chawan_483::SYMBOL, game::donghua_chawan_483::LAST_FRAME}}) {
        // A new library for each symbol, so TestTapProp can be defined again around the other
        // one-shot.
        ClipBench b;
        std::string lib = std::string(R"({"symbols": {"TestTapProp": {"frames": 2, "stops": "all", "children": [
            {"name": "rest", "from": 1, "to": 1, "shape": [{"type": "rect", "x": -50, "y": -50, "width": 100, "height": 100, "fill": "#000000"}]},
            {"name": "shot", "symbol": ")") + symbol + R"(", "from": 2, "to": 2}]}}})";
        auto errors = b.h.library().load({{"prop.json", lib, {}}});
        ASSERT_TRUE(errors.empty()) << errors.front();
        auto prop = b.show("TestTapProp");
        // The second round shows that the prop is ready again after the one-shot has sent it back.
        for (int round = 0; round < 2; ++round) {
            prop->gotoAndStop(2);  // what the prop's tap does
            // Looked up after the jump, as the one-shot is placed on frame 2 alone. The pointer
            // keeps it alive for the parent check once it has left the prop.
            auto shot = prop->getChild<engine::MovieClip>("shot");
            ASSERT_TRUE(shot) << symbol;
            int frames = 0;
            // The limit of 100 frames turns a one-shot that never returns its prop into a failure
            // instead of an endless loop.
            while (prop->currentFrame() == 2 && frames < 100) {
                b.h.frames(1);
                ++frames;
            }
            EXPECT_EQ(prop->currentFrame(), 1) << symbol;
            EXPECT_EQ(frames, last) << symbol;  // frame 1 shows first, then one frame each
            EXPECT_FALSE(shot->parent()) << symbol;
            EXPECT_FALSE(prop->isPlaying());
        }
    }
}

}  // namespace
