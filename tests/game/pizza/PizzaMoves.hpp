#pragma once
// How a finger plays the pizza's steps, for the pizza's tests: the recipe a
// step is given, the layers painted, the toppings dragged out of the list and
// the dough rolled. They hold no setup; the kitchen is the test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/support/CourseMoves.hpp"
#include "engine/testing/Harness.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"

namespace pizza_test {

using game::PizzaTask3;

// The shared data of a dish that chose recipe `decoIdx`.
inline std::shared_ptr<game::SavedData> recipe(int decoIdx) {
    auto data = std::make_shared<game::SavedData>();
    (*data)["decoIdx"] = decoIdx;
    return data;
}

// Where the dough's tools wait: the flour bag's place in the step's clip
// (the oil bottle and the sugar wait there too).
inline engine::Point toolHome(const game::PizzaTask1& s) { return course_moves::homeOf(s, "t_mianFen"); }
// The bowl's centre, and where a tool held over the bowl pours: up and to
// the right of it.
inline engine::Point bowl(const game::PizzaTask1& s) { return s.productView->localToGlobal({0, 0}); }
inline engine::Point overBowl(const game::PizzaTask1& s) {
    const engine::Point c = bowl(s);
    return {c.x + 178, c.y - 320};
}
// The dough's centre in the rolling step.
inline engine::Point dough(const game::PizzaTask2& s) { return s.tuan->localToGlobal({0, 0}); }

// Paints the running layer in rows over the pizza until it is done.
inline void paintLayer(engine::testing::Harness& h, PizzaTask3& s) {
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
inline void toToppings(engine::testing::Harness& h, PizzaTask3& s) {
    h.advanceMs(600);
    ASSERT_EQ(s.step, PizzaTask3::STEP_PAINT_FAN_QIE);
    paintLayer(h, s);
    h.advanceMs(600);
    ASSERT_EQ(s.step, PizzaTask3::STEP_PAINT_CHEESE);
    paintLayer(h, s);
    h.advanceMs(2700);
    ASSERT_TRUE(s.decos->visible());
}
// The stage point of list slot i, scrolling the list so that it shows.
inline engine::Point slotAt(PizzaTask3& s, int i) {
    auto list = s.tools->getChild<engine::DisplayObjectContainer>("list");
    auto slot = list->getChildByName("d" + std::to_string(i));
    s.tools->setNumber(game::ScrollBase::SCROLL_OFFSET, i <= 3 ? 0 : 616);
    return slot->localToGlobal({0, 0});
}
// Drags the topping of slot i out and drops it with the finger at `to`.
inline void dragOut(engine::testing::Harness& h, PizzaTask3& s, int slot, engine::Point to) {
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
inline std::string kind(int k) { return "PizzaTop" + std::to_string(k); }
// Drops a topping on every empty outline of the recipe.
inline void placeAll(engine::testing::Harness& h, PizzaTask3& s) {
    const auto& kinds = s.listKinds();
    for (int k : PizzaTask3::peiLiao[std::size_t(s.decoIdx() - 1)]) {
        const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
        auto container = s.objContainers.at(kind(k));
        for (int j = 0; j < container->numChildren(); ++j)
            dragOut(h, s, slot, container->getChildAt(j)->localToGlobal({0, 0}));
    }
}
// Rolls back and forth over the dough (centred at `dough`) in 30 px moves
// until `done`.
template <class Done>
void rollOver(engine::testing::Harness& h, engine::Point dough, Done done, int maxMoves = 600) {
    h.press({dough.x - 200, dough.y}, 1);
    h.frames(1);
    for (int i = 0; i < maxMoves && !done(); ++i) {
        const int k = i % 28;
        const double x = dough.x - 200 + (k < 14 ? k : 28 - k) * 30;
        h.move({x, dough.y + (i % 2) * 10}, 1);
        h.frames(1);
    }
    h.release({dough.x, dough.y}, 1);
}

}  // namespace pizza_test
