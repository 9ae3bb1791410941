#pragma once
// How a child plays the soup, for the step tests and the whole-dish test:
// where the fingers go, read from the clips of the running steps, and a
// player that plays the chopping and the pot step by step on a harness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/Harness.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "tests/support/Finger.hpp"

namespace mushroom_test {

// Horizontal swipes across the board at these heights split the current
// mushroom's pieces (a mushroom spans y 420..720 round the board's middle),
// from the board's left to its right.
inline const std::vector<double> kChopRows = {560, 480, 640, 520, 600, 450, 680, 540};
constexpr double kChopFromX = 560, kChopToX = 1260;

// Somewhere over the pot, where the flour and the milk pour and where the water does.
constexpr engine::Point kOverPot{1100, 380}, kOverPotWater{1000, 380};

// Where a step's named clip waits at its saved home, on the stage.
inline engine::Point homeOf(const game::SubTaskBase& s, const std::string& name) {
    const auto& p = s.posObj.at(name);
    return s.view->localToGlobal({p.x, p.y});
}
// The hob's knob and the middle of the pot.
inline engine::Point knobAt(const game::MushroomTask2& s) { return s.switcher->localToGlobal({0, 0}); }
inline engine::Point potAt(const game::MushroomTask2& s) { return s.productView->localToGlobal({0, 0}); }

// The emitter point a particle system was last given.
inline engine::Point emitterOf(const game::ParticleSystem& ps) {
    const auto* v = ps.configValue("emitter");
    const auto p = v ? v->point() : game::ParticleSystem::XY{};
    return {p.x.value_or(0), p.y.value_or(0)};
}
// How many of the sounds started are the star bursts' voice, either line,
// under any language.
inline int starVoices(const std::vector<std::string>& started) {
    int n = 0;
    for (const auto& id : started)
        n += id == "sd_great1" || id == "sd_great2" || id == "sd_great1_en" || id == "sd_great2_en";
    return n;
}

// A child playing the soup's chopping and pot with one finger.
struct SoupPlayer {
    engine::testing::Harness& h;
    test_support::Finger finger{h, 1};

    bool waitFor(const std::function<bool()>& pred, int frames = 400) { return h.runUntil(pred, frames); }

    // One swipe across the board at height y.
    void swipeRow(double y) {
        finger.hold({kChopFromX, y}, {kChopToX, y}, 4);
        finger.release({kChopToX, y});
    }
    // Swipes row after row until the current mushroom is finished.
    void chopCurrent(game::MushroomTask1& s) {
        for (double y : kChopRows) {
            if (s.chop->state() != game::CutterChop::State::Ready) return;
            swipeRow(y);
        }
    }

    // Drags the waiting pouring tool to `at` and holds it there until the
    // pour is complete.
    void pourAll(game::ZonePour& pour, engine::Point at) {
        ASSERT_TRUE(waitFor([&] { return pour.isEnabled(); }));
        finger.hold(pour.member().hold.tool->localToGlobal({0, 0}), at);
        ASSERT_TRUE(waitFor([&] { return pour.isComplete(); }));
        h.release(at, finger.id);
    }
    // Stirs round the pot until the stirring is over.
    void stirAll(game::MushroomStir& stir, engine::Point pot) {
        ASSERT_TRUE(waitFor([&] { return stir.isStirring(); }));
        h.press(pot, finger.id);
        int i = 0;
        ASSERT_TRUE(waitFor([&] {
            ++i;
            h.move({pot.x + (i % 2 ? 80.0 : -80.0), pot.y + (i % 3) * 20.0}, finger.id);
            return stir.isDone();
        }));
        h.release(pot, finger.id);
    }
    // Pushes the slices about until the frying is over.
    void fryAll(game::MushroomTask2& s) {
        ASSERT_TRUE(waitFor([&] { return s.fry->isFrying(); }));
        auto at = [&](std::size_t i) { return s.slices[i % s.slices.size()]->localToGlobal({0, 0}); };
        h.press(at(0), finger.id);
        std::size_t i = 0;
        ASSERT_TRUE(waitFor(
            [&] {
                ++i;
                const auto p = at(i / 2);
                h.move({p.x + (i % 2 ? 6.0 : -6.0), p.y + (i % 2 ? 6.0 : -6.0)}, finger.id);
                return s.fry->isDone();
            },
            1200));
        h.release(at(0), finger.id);
    }
    // A tap on a drop's clip once the drop takes it.
    void tapWhenEnabled(const game::ReleaseDrop& drop) {
        ASSERT_TRUE(waitFor([&] { return drop.state() == game::ReleaseDrop::State::Enabled; }));
        h.tap(drop.member().clip->localToGlobal({0, 0}), finger.id);
    }
    // Plays the sub-step the pot step is in until the next one.
    void advance(game::MushroomTask2& s) {
        using S = game::MushroomTask2;
        const int from = s.step;
        switch (from) {
            case S::STEP_WAIT:
                ASSERT_TRUE(waitFor([&] { return s.stove->state() == game::StoveSwitch::State::Waiting; }));
                h.tap(knobAt(s), finger.id);
                break;
            case S::STEP_BUTTER: tapWhenEnabled(*s.butterPack); break;
            case S::STEP_MIANFEN: pourAll(*s.flourPour, kOverPot); break;
            case S::STEP_RONG_JI_MIANFEN: stirAll(*s.rouxStir, potAt(s)); break;
            case S::STEP_WATER: pourAll(*s.waterPour, kOverPotWater); break;
            case S::STEP_RONG_JI_WATER: stirAll(*s.waterStir, potAt(s)); break;
            case S::STEP_MUSHROOM: tapWhenEnabled(*s.bowl); break;
            case S::STEP_JIAO_BAN: fryAll(s); break;
            case S::STEP_MILK: pourAll(*s.milkPour, kOverPot); break;
            default: break;
        }
        ASSERT_TRUE(waitFor([&] { return s.step != from; }, 600)) << "stuck in " << from;
    }
    // Plays the pot step on to sub-step `state`.
    void playTo(game::MushroomTask2& s, int state) {
        while (s.step < state && !::testing::Test::HasFatalFailure()) advance(s);
        ASSERT_EQ(s.step, state);
    }
};

}  // namespace mushroom_test
