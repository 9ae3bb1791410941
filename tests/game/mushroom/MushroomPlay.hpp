#pragma once
// How a child plays the mushroom soup in the end-to-end run (tests/e2e/DishPlayTest.cpp):
// every step with taps, drags and swipes on the clips the player sees, the
// pictures of scripts/shots taken mid-action, what the plate must show
// afterwards and where every pour must land. The run sets the game up and
// brings the dish in; this holds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/families/ShakerChoice.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "tests/support/Cook.hpp"

namespace mushroom_test {

// The pours of the mushroom soup, each with the clip that what it lets fall must
// land in (test_support::PourInto).
// clang-format off
inline constexpr test_support::PourInto kPours[] = {
    {2, "t_mianfen", "productView/#0"},
    {2, "t_water",   "productView/#0"},
    {2, "t_milk",    "productView/#0"},
    {3, "shaker",    "soap"},
};
// clang-format on

inline bool play(test_support::Cook& c) {
    using engine::Point;
    using test_support::Finger;
    auto s1 = c.step<game::MushroomTask1>(1);
    NEED(s1 && c.chop(*s1->chop, 3, 1));
    auto s2 = c.step<game::MushroomTask2>(2);
    NEED(s2);
    using M = game::MushroomTask2;
    const Point pot{960, 560};
    auto stir = [&](game::MushroomStir& st, const char* picture) {
        NEED(c.f.until([&] { return st.isStirring(); }, 20));
        c.f.press(pot);
        int i = 0;
        const bool ok = c.f.until([&] {
            ++i;
            c.f.moveTo({pot.x + (i % 2 ? 80.0 : -80.0), pot.y + (i % 3) * 20.0}, 0);
            if (picture && i == 20) c.snap(picture);
            return st.isDone();
        }, 20);
        c.f.release(pot);
        return ok;
    };
    while (s2->step < M::STEP_END) {
        const int from = s2->step;
        bool ok = true;
        switch (from) {
            case M::STEP_WAIT:
                ok = c.f.until([&] { return s2->stove->state() == game::StoveSwitch::State::Waiting; }, 20);
                c.f.tap(Finger::centre(*s2->switcher));
                break;
            case M::STEP_BUTTER:
                ok = c.tapDrop(*s2->butterPack);
                break;
            case M::STEP_MIANFEN: ok = c.pour(*s2->flourPour, {1100, 380}, "2-flour"); break;
            case M::STEP_RONG_JI_MIANFEN: ok = stir(*s2->rouxStir, "2-stir"); break;
            case M::STEP_WATER: ok = c.pour(*s2->waterPour, {1000, 380}); break;
            case M::STEP_RONG_JI_WATER:
                // The water poured over the roux, before the stirring mixes them.
                ok = c.f.until([&] { return s2->waterStir->isStirring(); }, 20);
                c.snap("2-water");
                ok = ok && stir(*s2->waterStir, nullptr);
                break;
            case M::STEP_MUSHROOM:
                ok = c.tapDrop(*s2->bowl);
                break;
            case M::STEP_JIAO_BAN: {
                ok = c.f.until([&] { return s2->fry->isFrying(); }, 20);
                auto at = [&](std::size_t i) { return Finger::design(*s2->slices[i % s2->slices.size()]); };
                c.f.press(at(0));
                std::size_t i = 0;
                ok = ok && c.f.until([&] {
                    ++i;
                    const Point p = at(i / 2);
                    c.f.moveTo({p.x + (i % 2 ? 6.0 : -6.0), p.y + (i % 2 ? 6.0 : -6.0)}, 0);
                    if (i == 30) c.snap("2-fry");
                    return s2->fry->isDone();
                }, 50);
                c.f.release(at(0));
                break;
            }
            case M::STEP_MILK: ok = c.pour(*s2->milkPour, {1100, 380}); break;
            default: break;
        }
        if (!ok || !c.f.until([&] { return s2->step != from; }, 25)) {
            ADD_FAILURE() << "the soup's pot stuck in " << from;
            return false;
        }
    }
    auto s3 = c.step<game::MushroomTask3>(3);
    NEED(s3 && c.f.until([&] { return s3->shakers->isReady(); }, 20));
    c.watchFall("shaker", [s3] { return s3->shakers->particles(); }, [&] {
        c.f.hold(Finger::design(*s3->tools->getChildByName("t3")), {1050, 600}, 1);
        c.f.run(1200);
        c.snap("3-season");
        c.f.release({1050, 600});
    });
    c.f.run(400);
    NEED(c.tapDone(*s3->btnDone));
    c.plate = {{"soap/tiaoliao", 3}};
    return true;
}

}  // namespace mushroom_test
