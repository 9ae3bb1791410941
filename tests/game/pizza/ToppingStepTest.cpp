#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PizzaFixture.hpp"
#include "engine/system/Random.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"

namespace pizza_test {
namespace {

using game::PizzaTask3;

class ToppingStepTest : public PizzaFixture {
protected:
    // Paints the running layer in rows over the pizza until it is done.
    void paintLayer(PizzaTask3& s) {
        h.press({300, 300}, 1);
        h.frames(1);
        for (int pass = 0; pass < 4 && s.paint(); ++pass)
            for (double y = 300; y <= 820 && s.paint(); y += 110)
                for (double x = 640; x <= 1320 && s.paint(); x += 45) {
                    h.move({x + 43, y + 66}, 1);
                    h.frames(1);
                }
        h.release({300, 300}, 1);
    }
    // Paints both layers and waits for the list to be usable.
    void toToppings(PizzaTask3& s) {
        run(600);
        ASSERT_EQ(s.step, PizzaTask3::STEP_PAINT_FAN_QIE);
        paintLayer(s);
        run(600);
        ASSERT_EQ(s.step, PizzaTask3::STEP_PAINT_CHEESE);
        paintLayer(s);
        run(2700);
        ASSERT_TRUE(s.decos->visible());
    }
    // The stage point of list slot i, scrolling the list so that it shows.
    engine::Point slotAt(PizzaTask3& s, int i) {
        auto list = s.tools->getChild<engine::DisplayObjectContainer>("list");
        auto slot = list->getChildByName("d" + std::to_string(i));
        s.tools->setNumber(game::ScrollBase::SCROLL_OFFSET, i <= 3 ? 0 : 616);
        return slot->localToGlobal({0, 0});
    }
    // Drags the topping of slot i out and drops it with the finger at `to`.
    void dragOut(PizzaTask3& s, int slot, engine::Point to) {
        const engine::Point from = slotAt(s, slot);
        h.press(from, 1);
        h.frames(1);
        h.move({from.x - 60, from.y}, 1);
        h.frames(1);
        for (int k = 1; k <= 4; ++k) {
            h.move({from.x - 60 + (to.x - from.x + 60) * k / 4, from.y + (to.y - from.y) * k / 4}, 1);
            h.frames(1);
        }
        h.release(to, 1);
        h.frames(1);
    }
    static std::string kind(int k) { return "PizzaTop" + std::to_string(k); }
};

TEST_F(ToppingStepTest, TheRecipeIsDrawnAtConstructionAndTheListOffersItsKindsAndTwoOthers) {
    std::map<int, int> drawn;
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
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 5u);
        for (int k : recipe) EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end());
        EXPECT_EQ(s->props.size(), 3u);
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
    h.press({953, 542}, 1);
    run(300);
    h.release({953, 542}, 1);
    EXPECT_EQ(countStarted("fx_paint"), 0);
    paintLayer(*s);
    EXPECT_FALSE(s->paint()) << "done at 95 %";
    EXPECT_GT(countStarted("fx_paint"), 0);
    run(600);
    EXPECT_EQ(s->step, PizzaTask3::STEP_PAINT_CHEESE);
    EXPECT_FALSE(s->fanQieKnife->parent()) << "the sauce spoon has left";
    EXPECT_TRUE(s->zhiShi->visible());
    paintLayer(*s);
    EXPECT_FALSE(s->paint());
}

TEST_F(ToppingStepTest, ToppingsFillTheirOutlinesAndTheLastEndsTheStep) {
    engine::system::Random::global().seed(7);
    auto s = hostWithData<PizzaTask3>("PizzaStep3", std::make_shared<game::SavedData>());
    toToppings(*s);
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    const auto& kinds = s->listKinds();
    // A kind outside the recipe vanishes without a sound.
    const auto& recipe = PizzaTask3::peiLiao[std::size_t(s->decoIdx() - 1)];
    for (int i = 1; i <= 5; ++i) {
        const int k = kinds[std::size_t(i - 1)];
        if (std::find(recipe.begin(), recipe.end(), k) != recipe.end()) continue;
        dragOut(*s, i, {953, 542});
        EXPECT_EQ(s->decoCount(), 0);
        EXPECT_EQ(countStarted("fx_right"), 0);
        break;
    }
    // A wanted one dropped away from the pizza changes nothing.
    dragOut(*s, 1 + int(std::find(kinds.begin(), kinds.end(), recipe[0]) - kinds.begin()), {300, 950});
    EXPECT_EQ(s->decoCount(), 0);
    int placed = 0;
    for (int k : recipe) {
        const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
        auto container = s->objContainers.at(kind(k));
        for (int j = 0; j < container->numChildren(); ++j) {
            auto outline = std::dynamic_pointer_cast<engine::MovieClip>(container->getChildAt(j));
            ASSERT_EQ(outline->currentFrame(), 2);
            dragOut(*s, slot, outline->localToGlobal({0, 0}));
            EXPECT_EQ(outline->currentFrame(), 1);
            EXPECT_EQ(s->decoCount(), ++placed);
        }
    }
    EXPECT_EQ(countStarted("fx_right"), 5) << "the last one plays none";
    EXPECT_EQ(logs().back(), "披萨step3结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

}  // namespace
}  // namespace pizza_test
