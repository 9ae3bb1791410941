#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PizzaMoves.hpp"
#include "engine/display/BitmapData.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

// A topping as it lies on the pizza: its kind (the symbol), place and turn.
using Placed = std::tuple<std::string, long, long, long>;

Placed placed(const engine::MovieClip& clip, engine::Point offset = {}) {
    return {clip.symbolName(), std::lround(clip.x() + offset.x), std::lround(clip.y() + offset.y),
            std::lround(clip.rotation())};
}

// The pizza bakes in the cake's oven, and its panel reads as the cake's: the
// time's digit and the switch stand at the same places on it, the digit
// centred over the switch in the middle of the panel.
class PizzaKitchenArt : public test_support::KitchenFixture {
protected:
    PizzaKitchenArt() : KitchenFixture({game::Constant::FOOD_PIZZA, game::Constant::FOOD_CAKE}) {}
};

TEST_F(PizzaKitchenArt, OvenDigitAndSwitchStandWhereTheCakesDo) {
    auto& library = h.library();
    auto place = [&](const char* step, const char* part) {
        auto clip = library.createClip(step);
        EXPECT_TRUE(clip) << step;
        auto o = clip ? clip->getChildByName(part) : nullptr;
        EXPECT_TRUE(o) << step << "/" << part;
        if (!o) return engine::Rect{};
        auto oven = clip->getChildByName("oven");
        return o->getBounds(oven ? oven.get() : clip.get());
    };
    for (const char* part : {"timeTxt", "switcher"}) {
        const auto pizza = place("PizzaStep4", part), cake = place("CakeStep3", part);
        EXPECT_NEAR(pizza.x, cake.x, 1) << part;
        EXPECT_NEAR(pizza.y, cake.y, 1) << part;
    }
    const auto digit = place("PizzaStep4", "timeTxt"), knob = place("PizzaStep4", "switcher");
    EXPECT_NEAR(digit.x + digit.width / 2, knob.x + knob.width / 2, 2) << "the digit over the switch";
}

// The sauce spoon is one piece: drawn on white, the way from the middle of
// its bowl to the end of its handle is spoon all along.
TEST_F(PizzaKitchenArt, TheSauceSpoonsHandleMeetsItsBowl) {
    auto spoon = h.library().createClip("PizzaSpoon");
    ASSERT_TRUE(spoon);
    engine::BitmapData sheet(400, 400, false, 0xFFFFFFFF);
    const engine::Point at{150, 150};  // where the finger holds it
    sheet.draw(*spoon, engine::Matrix{1, 0, 0, 1, at.x, at.y});
    const engine::Point bowl{-43, -66}, handleEnd{114, 152};
    for (int i = 0; i <= 40; ++i) {
        const double k = i / 40.0;
        const int x = int(std::lround(at.x + bowl.x + (handleEnd.x - bowl.x) * k));
        const int y = int(std::lround(at.y + bowl.y + (handleEnd.y - bowl.y) * k));
        EXPECT_NE(sheet.getPixel32(x, y) & 0xFFFFFF, 0xFFFFFFu) << "a gap in the spoon at " << k;
    }
}

class BakedToppingsTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<int> {
protected:
    BakedToppingsTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}
};

// The pizza that goes into the oven, is sliced, seasoned and served shows
// the drawn recipe's toppings where the child laid them in step 3: every
// outline of the recipe's frame has a topping of its kind at its place and
// turn, showing the topping (frame 1), and nothing else lies there.
TEST_P(BakedToppingsTest, TheBakedPizzaShowsTheRecipesToppingsWhereTheyWerePlaced) {
    const int recipe = GetParam();
    auto outlines = h.library().createClip("PizzaOutlines");
    auto toppings = h.library().createClip("PizzaToppings");
    ASSERT_TRUE(outlines && toppings);
    outlines->gotoAndStop(recipe);
    toppings->gotoAndStop(recipe);

    std::vector<Placed> wanted;
    auto* holder = outlines->getChildAt(0)->asContainer();
    ASSERT_TRUE(holder);
    for (int i = 0; i < holder->numChildren(); ++i) {
        auto container = holder->getChildAt(i);
        auto* kind = container->asContainer();
        ASSERT_TRUE(kind);
        for (int j = 0; j < kind->numChildren(); ++j) {
            auto outline = std::dynamic_pointer_cast<engine::MovieClip>(kind->getChildAt(j));
            ASSERT_TRUE(outline);
            wanted.push_back(placed(*outline, {container->x(), container->y()}));
        }
    }
    std::vector<Placed> baked;
    for (int i = 0; i < toppings->numChildren(); ++i) {
        auto topping = std::dynamic_pointer_cast<engine::MovieClip>(toppings->getChildAt(i));
        ASSERT_TRUE(topping);
        EXPECT_EQ(topping->currentFrame(), 1) << topping->symbolName();
        baked.push_back(placed(*topping));
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(baked.begin(), baked.end());
    EXPECT_FALSE(wanted.empty());
    EXPECT_EQ(baked, wanted);
}

INSTANTIATE_TEST_SUITE_P(Recipes, BakedToppingsTest, ::testing::Range(1, 7),
                         [](const auto& info) { return "recipe" + std::to_string(info.param); });

// Before the sauce is painted the rolled-out dough of step 3 is plain dough:
// no sauce red and no topping anywhere on it.
TEST_F(BakedToppingsTest, TheDoughIsPlainUntilTheSauceIsPainted) {
    auto step = h.library().createClip("PizzaStep3");
    ASSERT_TRUE(step);
    scene->addChild(step);
    for (const char* hidden : {"fanQie", "zhiShi", "decos", "tools", "fanQieKnife", "zhiShiKnife"})
        step->getChildByName(hidden)->setVisible(false);
    auto dough = step->getChildByName("dough");
    ASSERT_TRUE(dough);
    const engine::Rect area = dough->getBounds(&h.stage());
    h.frames(1);
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    int reddish = 0;
    for (int y = int(area.top()); y < int(area.bottom()); y += 2)
        for (int x = int(area.left()); x < int(area.right()); x += 2) {
            const std::uint32_t p = shot->getPixel32(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            reddish += r > 150 && g < 110 && b < 110;
        }
    EXPECT_EQ(reddish, 0);
}

// The pizza of the seasoning step is the pizza step 5 cut: walking round it
// halfway out from its middle crosses six gaps of the wall behind it.
TEST_F(BakedToppingsTest, TheSeasoningStepShowsTheSixSlices) {
    auto bg = h.library().createClip("PizzaBg");
    auto step = h.library().createClip("PizzaStep6");
    ASSERT_TRUE(bg && step);
    scene->addChild(bg);
    scene->addChild(step);
    for (const char* hidden : {"tools", "bottle", "btnDone"}) step->getChildByName(hidden)->setVisible(false);
    auto pizza = step->getChild<engine::MovieClip>("productView");
    ASSERT_TRUE(pizza);
    pizza->getChildByName("jiang")->setVisible(false);
    const engine::Rect area = pizza->getBounds(&h.stage());
    h.frames(1);
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    const double cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const std::uint32_t wall = shot->getPixel32(int(cx), int(area.top()) - 30);
    auto isWall = [&](std::uint32_t p) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 0xFF) - int((wall >> shift) & 0xFF));
        return d < 24;
    };
    int gaps = 0;
    bool inGap = false, first = false;
    const int samples = 1440;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * 3.141592653589793 * i / samples;
        const bool gap = isWall(shot->getPixel32(int(cx + area.width / 4 * std::cos(a)), int(cy + area.height / 4 * std::sin(a))));
        if (i == 0) first = gap;
        if (gap && !inGap) ++gaps;
        inGap = gap;
    }
    if (first && inGap) --gaps;  // one gap across the walk's start
    EXPECT_EQ(gaps, game::PizzaTask5::WEDGES);
}

}  // namespace
}  // namespace pizza_test
