/*
 * Plays star burst clips on a test stage and checks that each one leaves its parent and stops when
 * its last frame is reached. The parameterised test takes the symbols with their expected last
 * frames. The other test binds a class to a shorter symbol to see where that one ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"
#include "game/support/StarBurst.hpp"
#include "tests/support/SoundFixture.hpp"

namespace support_test {
namespace {

struct BurstCase {
    const char* symbol;
    int lastFrame;
};

class StarBurstTest : public test_support::SoundFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(StarBurstTest, RemovesItselfOnItsLastFrame) {
    const BurstCase& c = GetParam();
    auto holder = std::make_shared<engine::Sprite>();
    h.stage().addChild(holder);
    auto burst = h.library().create<game::StarBurst>(c.symbol);
    ASSERT_NE(burst, nullptr) << "the symbol is bound to its class";
    EXPECT_EQ(burst->lastFrame(), c.lastFrame);
    EXPECT_GE(burst->totalFrames(), c.lastFrame);
    holder->addChild(burst);

    // A new clip shows frame 1 during its first display frame.
    h.frames(c.lastFrame - 1);
    // For the burst that ends on frame 48, 47 display frames bring it to frame 47, still attached;
    // one more shows 48 and removes it. The local pointer keeps the clip alive for the checks
    // after removal.
    EXPECT_EQ(burst->currentFrame(), c.lastFrame - 1);
    EXPECT_EQ(burst->parent(), holder.get());
    h.frames(1);
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_EQ(burst->currentFrame(), c.lastFrame);
    EXPECT_FALSE(burst->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Bursts, StarBurstTest,
                         ::testing::Values(BurstCase{"TPL_STAR_EFFECT1", 48}, BurstCase{"TPL_STAR_EFFECT2", 16}),
                         [](const auto& info) { return std::string(info.param.symbol); });

using StarBurstData = test_support::SoundFixture;

// The class is the one used for a 48-frame burst, but this symbol has only 10 frames. Removal
// after 10 display frames shows that the end follows the loaded data, and a trace must mention the
// symbol.
TEST_F(StarBurstData, ShortBurstDataEndsOnItsOwnLastFrame) {
    auto errors = h.library().load({{"short.json", R"({"symbols": {"ShortBurst": {"frames": 10}}})", {}}});
    ASSERT_TRUE(errors.empty());
    h.library().bindClass("ShortBurst", [] { return std::make_shared<game::TPL_STAR_EFFECT1>(); });
    auto burst = h.library().create<game::StarBurst>("ShortBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(h.traced("ShortBurst"));
    h.stage().addChild(burst);
    h.frames(10);
    EXPECT_EQ(burst->parent(), nullptr);
}

}  // namespace
}  // namespace support_test
