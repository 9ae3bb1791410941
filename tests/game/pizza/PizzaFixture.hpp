#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/ui/families/ZonePour.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"
#include <string>
#include "game/ui/tasks/TaskPizza.hpp"
#include "tests/support/DishFixture.hpp"

namespace pizza_test {

using test_support::dist;
using game::PizzaTask3;

constexpr engine::Point kToolHome{1656, 780};
constexpr engine::Point kOverBowl{1288, 300};
constexpr engine::Point kBowl{1110, 620};
constexpr engine::Point kDough{960, 560};

// The cake's headless kitchen with the pizza's clips and dish task on top.
class PizzaFixture : public test_support::DishFixture {
protected:
    void SetUp() override {
        DishFixture::SetUp();
        loadLibraries({"pizza.json"});
        game::TaskPizza::bind(h.library());
    }

    static std::shared_ptr<game::SavedData> recipe(int decoIdx) {
        auto data = std::make_shared<game::SavedData>();
        (*data)["decoIdx"] = decoIdx;
        return data;
    }

    std::shared_ptr<game::TaskPizza> makePizza() { return makeDishTask<game::TaskPizza>(); }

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
    // Drops a topping on every empty outline of the recipe.
    void placeAll(PizzaTask3& s) {
        const auto& kinds = s.listKinds();
        for (int k : PizzaTask3::peiLiao[std::size_t(s.decoIdx() - 1)]) {
            const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
            auto container = s.objContainers.at(kind(k));
            for (int j = 0; j < container->numChildren(); ++j)
                dragOut(s, slot, container->getChildAt(j)->localToGlobal({0, 0}));
        }
    }

    // A child pours from the waiting tool over the bowl until the pour is
    // done, lets go and waits for the next tool.
    void pourOver(game::ZonePour& pour) { pourFrom(pour, kToolHome, kOverBowl); }
    // Circles the whisk around the bowl's centre until `done`.
    template <class Done>
    void whiskInCircles(Done done, double radius = 160, int maxTurns = 10) {
        whiskRound(kBowl, done, radius, maxTurns);
    }
    // Rolls back and forth over the dough in 30 px moves until `done`.
    template <class Done>
    void rollOver(Done done, int maxMoves = 600) {
        h.press({kDough.x - 200, kDough.y}, 1);
        h.frames(1);
        for (int i = 0; i < maxMoves && !done(); ++i) {
            const int k = i % 28;
            const double x = kDough.x - 200 + (k < 14 ? k : 28 - k) * 30;
            h.move({x, kDough.y + (i % 2) * 10}, 1);
            h.frames(1);
        }
        h.release({kDough.x, kDough.y}, 1);
    }
};

}  // namespace pizza_test
