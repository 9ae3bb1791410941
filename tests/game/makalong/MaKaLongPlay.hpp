#pragma once
// How a child plays the macarons in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"
#include "tests/support/Cook.hpp"

namespace makalong_test {

// The pours of the macarons, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {1, "xingRen", "bowl"},
    {1, "sugar",   "bowl"},
};
// clang-format on

// Where the finger holds a tool that turns by `rotationDeg` in the hand so
// that the tool's point `tip` (its own coordinates) lies at p.
inline engine::Point fingerForTip(engine::Point p, engine::Point tip, double rotationDeg) {
    const double a = rotationDeg * std::numbers::pi / 180;
    return {p.x - (tip.x * std::cos(a) - tip.y * std::sin(a)), p.y - (tip.x * std::sin(a) + tip.y * std::cos(a))};
}

inline bool play(test_support::Cook& c) {
    using engine::Point;
    using test_support::Finger;
    auto s1 = c.step<game::MaKaLongTask1>(1);
    NEED(s1);
    NEED(c.pour(*s1->almondPour, {1288, 300}, "1-pour") && c.pour(*s1->sugarPour, {1288, 300}));
    NEED(c.f.until([&] { return s1->eggCrack->state() == game::EggCrack::State::Enabled; }, 20));
    c.f.tap(Finger::centre(*s1->egg));
    NEED(c.f.until([&] { return s1->whisk->isListening(); }, 20));
    const Point bowl = Finger::design(*s1->productView);
    int turns = 0;
    NEED(c.f.circle(bowl, 160, [&] {
            if (++turns == 40) c.snap("1-whisk");
            return s1->whisk->isComplete();
        }));

    auto s2 = c.step<game::MaKaLongTask2>(2);
    NEED(s2);
    NEED(c.listReady(*s2->objList));
    // The third colour pulled sideways out of the list onto the dough.
    auto colour = s2->objList->getChild<engine::DisplayObjectContainer>("list")->getChildByName("t3");
    NEED(colour);
    const Point from = Finger::centre(*colour);
    c.f.press(from);
    c.f.moveTo({from.x + 40, from.y});
    c.f.hold({from.x + 40, from.y}, {1100, 560}, 4);
    c.snap("2-colour");
    c.f.release({1100, 560});
    NEED(c.tapDone(*s2->btnDone));

    auto s3 = c.step<game::MaKaLongTask3>(3);
    NEED(s3);
    NEED(c.f.until([&] { return s3->dragCtrller != nullptr; }, 20));
    // The piping bag taken up (it turns in the hand) and its nozzle held over
    // each of the six shells on the tray in turn.
    const Point bag = Finger::design(*s3->mianHu);
    auto nozzleOver = [&](int k) {
        auto shell = s3->objs->getChildByName("o" + std::to_string(k));
        const Point at = shell ? Finger::design(*shell) : Point{};
        return fingerForTip(at, game::MaKaLongTask3::NOZZLE, game::MaKaLongTask3::GRAB_ROTATION);
    };
    c.f.press(bag);
    c.f.moveTo({bag.x - 20, bag.y});
    c.f.run(250);
    for (int k = 1; k <= 6; ++k) {
        c.f.moveTo(nozzleOver(k));
        c.f.run(850);
        if (k == 3) c.snap("3-pipe");
    }
    c.f.release(nozzleOver(6));

    auto s4 = c.step<game::MaKaLongTask4>(4);
    NEED(s4);
    NEED(c.bake(*s4->oven, *s4->objs, *s4->switcher, 4));

    auto s5 = c.step<game::MaKaLongTask5>(5);
    NEED(s5);
    // Each filling's bag from the list, its tip held over the macaron's filling layer.
    auto layer = s5->plante->getChildByName("jiangliao");
    NEED(layer);
    for (int filling : {3, 1, 2}) {
        auto item = s5->list->getChildByName("o" + std::to_string(filling));
        NEED(item);
        // Pressed again until the bag is in the hand (the list may still be coming in).
        NEED(c.f.until([&] {
            const Point bagAt = Finger::design(*item);
            c.f.press(bagAt);
            if (c.f.until([&] { return s5->holding(); }, 0.5)) return true;
            c.f.release(bagAt);
            return false;
        }, 20));
        c.f.run(250);
        const Point finger =
            fingerForTip(Finger::design(*layer), game::MaKaLongTask5::TIP, game::MaKaLongTask5::TOOL_ROTATION);
        for (int i = 0; i < 5; ++i) c.f.moveTo({finger.x + (i % 2) * 4, finger.y}, 0);
        c.f.h.frames(1);
        if (filling == 1) c.snap("5-filling");
        c.f.release(finger);
        c.f.until([&] { return c.task->step > 5; }, 3);
    }

    auto s6 = c.step<game::MaKaLongTask6>(6);
    NEED(s6);
    // Three decorations, each tapped in the list and confirmed with Done.
    auto decos = s6->objs->getChild<engine::DisplayObjectContainer>("list");
    NEED(decos);
    for (int d : {2, 3, 1}) {
        NEED(c.listReady(*s6->objs));
        auto item = decos->getChildByName("o" + std::to_string(d));
        NEED(item);
        NEED(c.f.tapUntil(Finger::centre(*item), [&] { return s6->btnDone->visible(); }));
        c.f.run(400);
        if (d == 1) c.snap("6-decorate");
        NEED(c.tapDone(*s6->btnDone));
        c.f.until([&] { return !s6->btnDone->visible(); }, 2);
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string m = "mkl/mkl" + std::to_string(i) + "/";
        c.plate.push_back({m + "baseView", 3});
        c.plate.push_back({m + "jiangliao", std::vector<int>{3, 1, 2}[std::size_t(i - 1)]});
        c.plate.push_back({m + "decos", std::vector<int>{2, 3, 1}[std::size_t(i - 1)]});
    }
    return true;
}

}  // namespace makalong_test
