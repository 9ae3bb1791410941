#include <gtest/gtest.h>

#include <memory>

#include "MushroomMoves.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"
#include "tests/support/Looks.hpp"

namespace mushroom_test {
namespace {

using game::MushroomTask2;
using test_support::Rgb;
using test_support::rgbAt;
using test_support::rgbDistance;

// What the soup looks like from the pot to the bowl, read off the screen.
class SoupLooksTest : public test_support::KitchenFixture {
protected:
    SoupLooksTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
    Rgb pixel(engine::Point p) {
        h.frames(1);
        auto shot = h.screenshot();
        return shot ? rgbAt(*shot, p) : Rgb{};
    }
    SoupPlayer soup{h};
};

// The pot keeps what went into it: the melted butter stays under the flour
// when the spatula comes (the step hides the pool then), and the water
// poured over the roux shows as water across the pot, not as a ring.
TEST_F(SoupLooksTest, TheButterStaysUnderTheFlourAndTheWaterShowsOverTheRoux) {
    auto s = hostStep<MushroomTask2>("MushroomStep2");
    soup.playTo(*s, MushroomTask2::STEP_MIANFEN);
    run(600);
    // Inside the pool, below the flour heap, where no tool passes.
    const engine::Point spot = s->productView->localToGlobal({0, 200});
    const Rgb butter = pixel(spot);
    ASSERT_GT(butter.r, butter.b + 60) << "the melted butter is yellow";

    soup.playTo(*s, MushroomTask2::STEP_RONG_JI_MIANFEN);
    ASSERT_TRUE(soup.waitFor([&] { return s->rouxStir->isStirring(); }));
    run(1100);  // the flour's last grains have fallen
    ASSERT_FALSE(s->hotOil->visible()) << "the step hides the pool when the spatula comes";
    EXPECT_LT(rgbDistance(pixel(spot), butter), 12) << "the butter is still in the pot";

    soup.playTo(*s, MushroomTask2::STEP_RONG_JI_WATER);
    ASSERT_DOUBLE_EQ(s->water->scaleX(), 1);
    run(1100);
    const Rgb water = pixel(spot);
    EXPECT_GT(water.b, water.r + 25) << "the water is blue over the roux";
}

// The frying pushes a slice up to 220 px across and down from the pot's
// centre, in the slices' coordinates, at any turn: even there, every slice
// lies inside the pot's wall, never on its rim.
TEST_F(SoupLooksTest, ASlicePushedToTheEdgeOfItsBoundsStaysInsideThePot) {
    auto s = hostStep<MushroomTask2>("MushroomStep2");
    const auto& b = s->fry->member().bounds;
    const engine::Point centre = s->productView->localToGlobal({0, 0});
    auto pot = s->productView->getChildByName("pot");
    ASSERT_TRUE(pot);
    // The pot's wall is the outer tenth of its round body (its handle is
    // beside it, so the height is the body's).
    const double inside = 0.9 * pot->getBounds(&h.stage()).height / 2;
    for (const auto& slice : s->slices)
        for (const double x : {b.minX, b.maxX})
            for (const double y : {b.minY, b.maxY})
                for (const double turn : {0.0, 45.0, 90.0, 135.0, 180.0, 270.0}) {
                    slice->setPosition(x, y);
                    slice->setRotation(turn);
                    EXPECT_LT(test_support::reachFrom(*slice, centre), inside)
                        << slice->name() << " at (" << x << ", " << y << ") turned " << turn;
                }
}

// The bowl of the seasoning step is the soup of the pot: its fried slices
// show on the cream.
TEST_F(SoupLooksTest, TheBowlOfSoupShowsTheFriedSlices) {
    auto s = hostStep<game::MushroomTask3>("MushroomStep3");
    s->start();
    run(1500);
    h.frames(1);
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    const engine::Rect soupArea = s->soap->getBounds(&h.stage());
    // The fried slice's cap, as the pot shows it (the slice's frame 2).
    const Rgb fried{0x9A, 0x5B, 0x2A};
    int brown = 0;
    for (int y = int(soupArea.top()); y < int(soupArea.bottom()); y += 2)
        for (int x = int(soupArea.left()); x < int(soupArea.right()); x += 2)
            brown += rgbDistance(rgbAt(*shot, {double(x), double(y)}), fried) < 30;
    EXPECT_GT(brown, 400);
}

}  // namespace
}  // namespace mushroom_test
