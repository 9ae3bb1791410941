// The hall's small clips: the scenery props, the current-recipe picture, the
// language captions, and what the eating wipe leaves of the dish on screen.
#include <string>

#include "HallFixture.hpp"
#include "engine/display/TextField.hpp"
#include "game/TPL_RE.hpp"

namespace hall_test {
namespace {

using Props = FrontOfHouse;

// Frame 2 is the lit state and frame 1 the dark one, so three taps from the start give 1, 2, 1.
TEST_F(Props, LampStartsLitAndEveryTapSwitchesIt) {
    auto lamp = add<engine::MovieClip>("Lamp", "lamp");
    EXPECT_EQ(lamp->currentFrame(), 2);
    for (int expected : {1, 2, 1}) {
        h.tap("lamp");
        EXPECT_EQ(lamp->currentFrame(), expected);
    }
}

// A tap moves the prop from frame 1 to frame 2, which holds the one-shot as its child "pour". The
// prop itself stays stopped on both frames; only the child runs. Until the child's end sends the
// prop back to frame 1, further taps must neither restart nor skip anything.
TEST_F(Props, Click2PlayPlaysItsOneShotOncePerTap) {
    auto prop = add<engine::MovieClip>("Click2Play", "teapot");
    h.frames(3);
    EXPECT_EQ(prop->currentFrame(), 1);
    EXPECT_FALSE(prop->isPlaying());
    h.tap("teapot");
    EXPECT_EQ(prop->currentFrame(), 2);
    EXPECT_FALSE(prop->isPlaying());
    // The one-shot's own script (its class lives with the caption clips) sends
    // the prop back at its end; stand it in here.
    auto oneShot = prop->getChild<engine::MovieClip>("pour");
    ASSERT_TRUE(oneShot);
    // The script is stored in a child of the prop, so a strong pointer here would form a cycle and
    // keep both alive.
    std::weak_ptr<engine::MovieClip> weakProp = prop;
    oneShot->addFrameScript(oneShot->totalFrames(), [weakProp] {
        if (auto p = weakProp.lock()) p->gotoAndStop(1);
    });
    h.frames(5);
    h.tap("teapot");
    EXPECT_EQ(prop->currentFrame(), 2) << "a tap during the one-shot changes nothing";
    EXPECT_TRUE(oneShot->isPlaying());
    ASSERT_TRUE(h.runUntil([&] { return prop->currentFrame() == 1; }, 40));
    h.tap("teapot");
    EXPECT_EQ(prop->currentFrame(), 2);
    EXPECT_NE(prop->getChild<engine::MovieClip>("pour"), oneShot) << "a fresh one-shot each time";
}

TEST_F(Props, RecipePictureShowsTheCurrentRecipe) {
    game::GameData::foodIdx = 7;
    auto pic = add<game::TPL_RE>("TPL_RE", "re");
    h.frames(2);
    EXPECT_EQ(pic->currentFrame(), 7);
    EXPECT_FALSE(pic->isPlaying());
    // No recipe is chosen at 0, and there is no frame 0 to go to: the picture must rest on frame
    // 1.
    game::GameData::foodIdx = 0;
    auto none = add<game::TPL_RE>("TPL_RE", "re0");
    h.frames(2);
    EXPECT_EQ(none->currentFrame(), 1);
    EXPECT_FALSE(none->isPlaying());
}

TEST_F(Props, CaptionsShowTheSystemLanguage) {
    struct Case {
        int lang;
        const char* text;
    };
    for (const Case& c : {Case{1, "Mushroom Soup"}, Case{2, "蘑菇汤"}, Case{3, "蘑菇湯"}}) {
        game::GameData::lang = c.lang;
        auto cap = add<engine::MovieClip>("CAP_dish_6", "cap");
        ASSERT_TRUE(cap);
        EXPECT_EQ(cap->currentFrame(), c.lang);
        auto text = cap->getChild<engine::TextField>("text");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.text);
        // The next pass adds its caption under the same name, so this one has to leave first.
        cap->removeFromParent();
    }
}

// Pixels of one colour within the plate's area of a screenshot.
std::size_t countColour(const engine::BitmapData& shot, std::uint32_t rgb) {
    // Alpha is masked off and the match is exact, so blended edge pixels are not counted.
    std::size_t n = 0;
    for (int y = 500; y < 800; ++y)
        for (int x = 850; x < 1350; ++x)
            if ((shot.getPixel32(x, y) & 0xFFFFFF) == rgb) ++n;
    return n;
}

TEST_F(Props, WipeEatsTheDishAwayOnScreen) {
    auto hall = add<game::Hall>("Hall", "hall");
    game::GameData::customerIdx = 1;
    game::GameData::foodIdx = 8;
    game::GameData::budingType = 3;
    hall->prepare4Task();
    hall->prepareShangCai();
    const std::uint32_t pudding = 0xF7E08A;
    const std::size_t whole = countColour(*h.screenshot(), pudding);
    // A large base count keeps the fractions below from resting on a handful of pixels.
    ASSERT_GT(whole, 1000u);
    hall->shangCai();
    h.frames(24);
    const std::size_t half = countColour(*h.screenshot(), pudding);
    // With 2000 pixels at first, 24 frames must leave between 500 and 1500, and 46 frames fewer
    // than 200.
    EXPECT_LT(half, whole * 3 / 4);
    EXPECT_GT(half, whole / 4);
    h.frames(22);
    EXPECT_LT(countColour(*h.screenshot(), pudding), whole / 10);
}

}  // namespace
}  // namespace hall_test
