#pragma once
// How a child plays the pizza in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/ui/families/ShakerChoice.hpp"
#include "game/ui/pizza/PizzaTask1.hpp"
#include "game/ui/pizza/PizzaTask2.hpp"
#include "game/ui/pizza/PizzaTask3.hpp"
#include "game/ui/pizza/PizzaTask4.hpp"
#include "game/ui/pizza/PizzaTask5.hpp"
#include "game/ui/pizza/PizzaTask6.hpp"
#include "tests/support/Cook.hpp"

namespace pizza_test {

// The pours of the pizza, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "t_mianFen",   "bowl"},
    {1, "t_ganLanYou", "bowl"},
    {1, "t_sugar",     "bowl"},
    {6, "shaker",      "productView"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using engine::Point;
    using test_support::Finger;
    auto s1 = c.step<game::PizzaTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->flourPour, {1288, 300}, "1-pour") && c.pour(*s1->oilPour, {1288, 300}) &&
         c.pour(*s1->sugarPour, {1288, 300}));
    NEED(c.f.until([&] { return s1->whisk->isListening(); }, 20));
    int turns = 0;
    NEED(c.f.circle({1110, 620}, 160, [&] {
            if (++turns == 40) c.snap("1-whisk");
            return s1->whisk->isComplete();
        }));

    auto s2 = c.step<game::PizzaTask2>(2);
    NEED(s2);
    NEED(c.f.until([&] { return s2->isListening(); }, 20));
    // Back and forth over the dough with the rolling pin.
    const Point dough = Finger::design(*s2->tuan);
    c.f.press({dough.x - 200, dough.y});
    for (int i = 0; i < 600 && s2->count() < game::PizzaTask2::MOVES; ++i) {
        const int k = i % 28;
        c.f.moveTo({dough.x - 200 + (k < 14 ? k : 28 - k) * 30.0, dough.y + (i % 2) * 10.0});
        if (i == 30) c.snap("2-roll");
    }
    c.f.release(dough);

    auto s3 = c.step<game::PizzaTask3>(3);
    NEED(s3);
    const int recipe = s3->decoIdx();
    for (int layer : {game::PizzaTask3::STEP_PAINT_FAN_QIE, game::PizzaTask3::STEP_PAINT_CHEESE}) {
        NEED(c.f.until([&] { return s3->step == layer && s3->paint(); }, 20));
        c.f.press({300, 300});
        int moves = 0;
        for (int pass = 0; pass < 4 && s3->paint() && s3->step == layer; ++pass)
            for (double y = 300; y <= 820 && s3->paint() && s3->step == layer; y += 110)
                for (double x = 640; x <= 1320 && s3->paint() && s3->step == layer; x += 45) {
                    c.f.moveTo({x + 43, y + 66});
                    if (++moves == 40) c.snap(layer == game::PizzaTask3::STEP_PAINT_FAN_QIE ? "3-sauce" : "3-cheese");
                }
        c.f.release({300, 300});
    }
    NEED(c.f.until([&] { return s3->decos->visible(); }, 20));
    NEED(c.listReady(*s3->tools));
    // Each kind of the recipe from its slot of the list (scrolled with
    // upward swipes when it lies below the window) to each empty outline.
    auto list = s3->tools->getChild<engine::DisplayObjectContainer>("list");
    const auto& kinds = s3->listKinds();
    for (int k : game::PizzaTask3::peiLiao[std::size_t(recipe - 1)]) {
        const int slot = 1 + int(std::find(kinds.begin(), kinds.end(), k) - kinds.begin());
        auto container = s3->objContainers.at("PizzaTop" + std::to_string(k));
        for (int j = 0; j < container->numChildren(); ++j) {
            auto item = list->getChildByName("d" + std::to_string(slot));
            const Point windowTop = Finger::design(*s3->tools, {140, 60});
            for (int swipe = 0; swipe < 3 && Finger::design(*item).y > windowTop.y + 700; ++swipe) {
                c.f.hold({windowTop.x, windowTop.y + 700}, {windowTop.x, windowTop.y + 100}, 8);
                c.f.release({windowTop.x, windowTop.y + 100});
                c.f.run(1500);
            }
            for (int swipe = 0; swipe < 3 && Finger::design(*item).y < windowTop.y; ++swipe) {
                c.f.hold({windowTop.x, windowTop.y + 100}, {windowTop.x, windowTop.y + 700}, 8);
                c.f.release({windowTop.x, windowTop.y + 700});
                c.f.run(1500);
            }
            const Point from = Finger::design(*item);
            const Point to = Finger::design(*container->getChildAt(j));
            c.f.press(from);
            c.f.moveTo({from.x - 60, from.y});
            c.f.hold({from.x - 60, from.y}, to, 4);
            if (j == 0 && k == game::PizzaTask3::peiLiao[std::size_t(recipe - 1)][0]) c.snap("3-toppings");
            c.f.release(to);
        }
    }

    auto s4 = c.step<game::PizzaTask4>(4);
    NEED(s4);
    NEED(c.bake(*s4->oven, *s4->objs, *s4->switcher, 4));

    auto s5 = c.step<game::PizzaTask5>(5);
    NEED(s5);
    // Taps anywhere cut the pizza, one cut after the other.
    for (int tap = 0; tap < 60 && c.task->step == 5; ++tap) {
        c.f.tap({300, 300});
        c.f.run(500);
        if (tap == 6) c.snap("5-slice");
    }

    auto s6 = c.step<game::PizzaTask6>(6);
    NEED(s6);
    NEED(c.f.until([&] { return s6->shakers->isReady(); }, 20));
    // The chili shaken over the pizza.
    const Point overPizza = Finger::design(*s6->productView);
    c.watchFall("shaker", [s6] { return s6->shakers->particles(); }, [&] {
        c.f.hold(Finger::design(*s6->tools->getChildByName("t3")), overPizza, 6);
        c.f.run(1200);
        c.snap("6-season");
        c.f.release(overPizza);
    });
    c.f.run(400);
    NEED(c.tapDone(*s6->btnDone));
    c.plate = {{"pizza/jiang", 3}, {"pizza/decos", recipe}};
    return true;
}

}  // namespace pizza_test
