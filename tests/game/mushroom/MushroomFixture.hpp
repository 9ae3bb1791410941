#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../shala/ShalaFixture.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/mushroom/MushroomTask1.hpp"
#include "game/ui/mushroom/MushroomTask2.hpp"
#include "game/ui/mushroom/MushroomTask3.hpp"
#include "game/ui/tasks/TaskMushroomSoap.hpp"

namespace mushroom_test {

using test_support::dist;

// Design points of the soup's clips: the hob's knob, the pot's centre, where
// the pouring tools and the bowl of slices wait, the seasoning's Done.
constexpr engine::Point kKnob{1400, 960};
constexpr engine::Point kPot{960, 560};
constexpr engine::Point kToolHome{1600, 420};
constexpr engine::Point kBowlHome{1600, 460};
constexpr engine::Point kDone{1700, 900};
// Horizontal swipes across the board at these heights split the current
// mushroom's pieces (a mushroom spans y 420..720 around (910, 560)).
inline const std::vector<double> kRows = {560, 480, 640, 520, 600, 450, 680, 540};

// The salad's headless kitchen (its clips hold the knife slash of the
// chopping, and its swipe) with the soup's clips and classes added.
class MushroomFixture : public shala_test::ShalaFixture {
protected:
    void SetUp() override {
        ShalaFixture::SetUp();
        loadLibraries({"mushroom.json"});
        game::TaskMushroomSoap::bind(h.library());
    }

    std::shared_ptr<game::TaskMushroomSoap> makeSoup() { return makeDishTask<game::TaskMushroomSoap>(); }

    bool waitFor(const std::function<bool()>& pred, int frames = 400) { return h.runUntil(pred, frames); }
    // Drags the pouring tool into `at` and holds it there until the pour is complete.
    void pourAll(game::ZonePour& pour, engine::Point at) {
        ASSERT_TRUE(waitFor([&] { return pour.isEnabled(); }));
        dragHold(kToolHome, at);
        ASSERT_TRUE(waitFor([&] { return pour.isComplete(); }));
        releaseAt(at);
    }
    // Stirs round the pot until the stirring is over.
    void stirAll(game::MushroomStir& stir) {
        ASSERT_TRUE(waitFor([&] { return stir.isStirring(); }));
        pressAt(kPot);
        int i = 0;
        ASSERT_TRUE(waitFor([&] {
            ++i;
            moveTo({kPot.x + (i % 2 ? 80.0 : -80.0), kPot.y + (i % 3) * 20.0});
            return stir.isDone();
        }));
        releaseAt(kPot);
    }
    // Pushes the slices about until the frying is over.
    void fryAll(game::MushroomTask2& s) {
        ASSERT_TRUE(waitFor([&] { return s.fry->isFrying(); }));
        auto at = [&](std::size_t i) { return s.slices[i % s.slices.size()]->localToGlobal({0, 0}); };
        pressAt(at(0));
        std::size_t i = 0;
        ASSERT_TRUE(waitFor(
            [&] {
                ++i;
                const auto p = at(i / 2);
                moveTo({p.x + (i % 2 ? 6.0 : -6.0), p.y + (i % 2 ? 6.0 : -6.0)});
                return s.fry->isDone();
            },
            1200));
        releaseAt(at(0));
    }
    // Plays the sub-step the step is in, as a child would, until the next one.
    void advance(game::MushroomTask2& s) {
        const int from = s.step;
        switch (from) {
            case game::MushroomTask2::STEP_WAIT:
                ASSERT_TRUE(waitFor([&] { return s.stove->state() == game::StoveSwitch::State::Waiting; }));
                tap(kKnob);
                break;
            case game::MushroomTask2::STEP_BUTTER:
                ASSERT_TRUE(waitFor([&] { return s.butterPack->state() == game::ReleaseDrop::State::Enabled; }));
                tap(kToolHome);
                break;
            case game::MushroomTask2::STEP_MIANFEN: pourAll(*s.flourPour, {1100, 380}); break;
            case game::MushroomTask2::STEP_RONG_JI_MIANFEN: stirAll(*s.rouxStir); break;
            case game::MushroomTask2::STEP_WATER: pourAll(*s.waterPour, {1000, 380}); break;
            case game::MushroomTask2::STEP_RONG_JI_WATER: stirAll(*s.waterStir); break;
            case game::MushroomTask2::STEP_MUSHROOM:
                ASSERT_TRUE(waitFor([&] { return s.bowl->state() == game::ReleaseDrop::State::Enabled; }));
                tap(kBowlHome);
                break;
            case game::MushroomTask2::STEP_JIAO_BAN: fryAll(s); break;
            case game::MushroomTask2::STEP_MILK: pourAll(*s.milkPour, {1100, 380}); break;
            default: break;
        }
        ASSERT_TRUE(waitFor([&] { return s.step != from; }, 600)) << "stuck in " << from;
    }
    void playTo(game::MushroomTask2& s, int state) {
        while (s.step < state && !::testing::Test::HasFatalFailure()) advance(s);
        ASSERT_EQ(s.step, state);
    }

    void swipeRow(double y, int id = 1) { swipe({560, y}, {1260, y}, id); }
    // Swipes row after row until the current mushroom is finished.
    void chopCurrent(game::MushroomTask1& s) {
        for (double y : kRows) {
            if (s.chop->state() != game::CutterChop::State::Ready) return;
            swipeRow(y);
        }
    }
    // The emitter point a particle system was last given.
    static engine::Point emitterOf(const game::ParticleSystem& ps) {
        const auto* v = ps.configValue("emitter");
        const auto p = v ? v->point() : game::ParticleSystem::XY{};
        return {p.x.value_or(0), p.y.value_or(0)};
    }
    // The star bursts' voice, either line, under any language.
    int starVoices() const {
        int n = 0;
        for (const char* id : {"sd_great1", "sd_great2", "sd_great1_en", "sd_great2_en"}) n += countStarted(id);
        return n;
    }
};

}  // namespace mushroom_test
