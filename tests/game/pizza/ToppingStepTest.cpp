/*
 * Tests the pizza topping step by hosting a fresh PizzaTask3 on shared SavedData and driving it
 * with simulated touches. The first test repeats construction to sample the random recipe and the
 * kinds offered in the list. The other two follow the step in play order: sauce, then cheese, then
 * dragging toppings onto their outlines until COMPLETE arrives. Checks read the step's own state
 * together with the sounds and log lines it leaves behind, so a silent action counts as evidence
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PizzaMoves.hpp"
#include "engine/system/Random.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace pizza_test {
namespace {

using game::PizzaTask3;

class ToppingStepTest : public test_support::KitchenFixture {
protected:
    ToppingStepTest() : KitchenFixture({game::Constant::FOOD_PIZZA}) {}
};

TEST_F(ToppingStepTest, TheRecipeIsDrawnAtConstructionAndTheListOffersItsKindsAndTwoOthers) {
    std::map<int, int> drawn;
    // One step holds one recipe, so the draw can only be sampled by building many steps. Sixty
    // rounds make it very unlikely that fewer than five different recipes turn up.
    for (int round = 0; round < 60; ++round) {
        auto data = std::make_shared<game::SavedData>();
        auto s = hostWithData<PizzaTask3>("PizzaStep3", data);
        EXPECT_EQ(game::pizzaDecoIdx(data), s->decoIdx());
        EXPECT_EQ(s->decos->currentFrame(), s->decoIdx());
        ++drawn[s->decoIdx()];
        EXPECT_EQ(s->decoTotal(), 6);
        const auto& recipe = PizzaTask3::peiLiao[std::size_t(s->decoIdx() - 1)];
        const auto& kinds = s->listKinds();
        ASSERT_EQ(kinds.size(), 5u);
        // A set drops duplicates, so five members here mean that no kind is offered twice.
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 5u);
        for (int k : recipe) EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end());
        EXPECT_EQ(s->props.size(), 3u);
        // The step is ended, taken off the stage and released by the host, so that the next round
        // starts with none left over.
        s->destroy();
        s->view->removeFromParent();
        host->step.reset();
    }
    EXPECT_EQ(logs().front(), "披萨step3开始");
    EXPECT_GE(drawn.size(), 5u) << "every recipe can be drawn";
}

TEST_F(ToppingStepTest, SauceThenCheeseArePaintedAndAPressAloneDoesNothing) {
    auto s = hostWithData<PizzaTask3>("PizzaStep3", std::make_shared<game::SavedData>());
    EXPECT_FALSE(s->fanQie->visible());
    run(600);
    ASSERT_TRUE(s->paint());
    EXPECT_TRUE(s->fanQie->visible());
    const engine::Point dough = stagePos(*s->view->getChildByName("dough"));
    // The press and release share one point, so the finger never moves and no paint sound may
    // start.
    h.press(dough, 1);
    run(300);
    h.release(dough, 1);
    EXPECT_EQ(countStarted("fx_paint"), 0);
    paintLayer(h, *s);
    EXPECT_FALSE(s->paint()) << "done at 95 %";
    EXPECT_GT(countStarted("fx_paint"), 0);
    run(600);
    EXPECT_EQ(s->step, PizzaTask3::STEP_PAINT_CHEESE);
    EXPECT_FALSE(s->fanQieKnife->parent()) << "the sauce spoon has left";
    EXPECT_TRUE(s->zhiShi->visible());
    paintLayer(h, *s);
    EXPECT_FALSE(s->paint());
}

TEST_F(ToppingStepTest, ToppingsFillTheirOutlinesAndTheLastEndsTheStep) {
    // A fixed seed makes the recipe and the list order the same on every run.
    engine::system::Random::global().seed(7);
    auto s = hostWithData<PizzaTask3>("PizzaStep3", std::make_shared<game::SavedData>());
    toToppings(h, *s);
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    const auto& kinds = s->listKinds();
    // A kind outside the recipe vanishes without a sound.
    const auto& recipe = PizzaTask3::peiLiao[std::size_t(s->decoIdx() - 1)];
    for (int i = 1; i <= 5; ++i) {
        const int k = kinds[std::size_t(i - 1)];
        if (std::find(recipe.begin(), recipe.end(), k) != recipe.end()) continue;
        dragOut(h, *s, i, stagePos(*s->view->getChildByName("dough")));
        EXPECT_EQ(s->decoCount(), 0);
        EXPECT_EQ(countStarted("fx_right"), 0);
        break;
    }
    // A wanted one dropped away from the pizza changes nothing.
    dragOut(h, *s, 1 + int(std::find(kinds.begin(), kinds.end(), recipe[0]) - kinds.begin()), {300, 950});
    EXPECT_EQ(s->decoCount(), 0);
    int placed = 0;
    for (int k : recipe) {
        // List slots count from 1 while find gives an offset from 0: a kind at offset 2 is dragged
        // from slot 3.
        const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
        auto container = s->objContainers.at(kind(k));
        for (int j = 0; j < container->numChildren(); ++j) {
            auto outline = std::dynamic_pointer_cast<engine::MovieClip>(container->getChildAt(j));
            // Frame 2 is the outline still waiting, and frame 1 shows it filled.
            ASSERT_EQ(outline->currentFrame(), 2);
            dragOut(h, *s, slot, outline->localToGlobal({0, 0}));
            EXPECT_EQ(outline->currentFrame(), 1);
            EXPECT_EQ(s->decoCount(), ++placed);
        }
    }
    // A recipe takes six toppings, so five sounds are the first five placements.
    EXPECT_EQ(countStarted("fx_right"), 5) << "the last one plays none";
    EXPECT_EQ(logs().back(), "披萨step3结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace pizza_test
