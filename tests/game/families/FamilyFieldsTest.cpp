#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "FamilyViews.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// The family fields the soup adds, on a small view of boxes: a pour whose
// layer grows only after a delay and a drop with grab feedback (its frying
// of several pieces is tested with SpatulaFry). No dish's clips are needed.
using FamilyFieldsTest = test_support::KitchenFixture;

TEST_F(FamilyFieldsTest, AGrowthDelayKeepsTheLayerStillThenItGrowsOverItsOwnSpan) {
    auto view = boxView(*scene);
    struct Case {
        int delayMs;
        std::optional<int> spanMs;
        int pourMs;
        double scale;
    };
    // 3500 ms pours; a layer still at 0.3 is one the rules left alone.
    const Case cases[] = {
        // clang-format off
        {0, std::nullopt, 1750, 0.5},  // the default: pour time over the duration
        {500, 3000, 250, 0.3},         // before the delay: untouched
        {500, 3000, 500, 0.0},
        {500, 3000, 2000, 0.5},
        {500, 3000, 3500, 1.0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pourMs);
        auto layer = box(view, 900, 600, 100, 100, true);
        layer->setScaleX(0.3);
        layer->setScaleY(0.3);
        auto tool = box(view, 1500, 500, 80, 80, true);
        game::ZonePourMember m;
        m.hold.tool = tool;
        m.hold.home = {1500, 500, 0};
        m.zone = game::PourZone::rect(700, 1100, 800);
        m.durationMs = 3500;
        m.growth.layers = {game::LayerRule::scale(layer)};
        m.growth.delayMs = c.delayMs;
        m.growth.spanMs = c.spanMs;
        auto pour = game::ZonePour::create(view, m);
        pour->enable();
        h.press({1500, 500}, 1);
        h.move({900, 500}, 1);
        ASSERT_EQ(pour->objStatus(), game::ZonePour::POURING);
        // Exact pour times: the ticks are given by hand.
        for (int t = 0; t < c.pourMs; t += 250) pour->tick(game::TickInfo{250});
        EXPECT_DOUBLE_EQ(layer->scaleX(), c.scale);
        h.release({900, 500}, 1);
        pour->destroy();
        layer->removeFromParent();
        tool->removeFromParent();
    }
}

TEST_F(FamilyFieldsTest, AGrabScaleGrowsTheClipAtEveryPressAndATakenBackFlightKeepsIt) {
    auto view = boxView(*scene);
    auto bowl = box(view, 1500, 500, 120, 80, true);
    auto marker = box(view, 800, 400, 10, 10, true);
    marker->setVisible(false);
    game::ReleaseDropMember m;
    m.clip = bowl;
    m.home = {1500, 500, 0};
    m.flight.marker = marker;
    m.flight.sec = 0.5;
    m.grab.duringFlight = true;
    m.grab.scale = 1.1;
    bool arrived = false;
    game::ReleaseDrop::Hooks hooks;
    hooks.onArrived = [&] { arrived = true; };
    auto drop = game::ReleaseDrop::create(view, m, std::move(hooks));
    drop->enable();
    h.press({1500, 500}, 1);
    run(300);
    EXPECT_DOUBLE_EQ(bowl->scaleX(), 1.1);
    h.release({1400, 500}, 1);
    run(200);
    ASSERT_EQ(drop->state(), game::ReleaseDrop::State::Flying);
    const engine::Point mid{bowl->x(), bowl->y()};
    h.press(mid, 1);  // taken back on its way
    EXPECT_EQ(drop->state(), game::ReleaseDrop::State::Enabled);
    run(600);
    EXPECT_DOUBLE_EQ(bowl->x(), mid.x) << "the flight stopped in the hand";
    EXPECT_FALSE(arrived);
    h.release(mid, 1);
    run(600);
    EXPECT_TRUE(arrived);
    EXPECT_DOUBLE_EQ(bowl->scaleX(), 1.1) << "the flight keeps the grab scale";
    drop->destroy();
}

}  // namespace
}  // namespace families_test
