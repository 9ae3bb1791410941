#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BuDingMoves.hpp"
#include "game/ui/buding/BuDingStep2.hpp"
#include "game/ui/buding/BuDingStep4.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace buding_test {
namespace {

using game::BuDingStep2;
using game::BuDingStep4;
using Kind = game::HintController::HintKind;

// Steps 2 and 4 are one shape: a receiver rises, a vessel slides in after
// 1 s, any release flies the vessel to its spot and the transfer ends the
// step 1.3 s later. One row per step.
// The hosted step's clips: the receiver and the vessel, each with its
// content.
struct Clips {
    std::shared_ptr<game::SubTaskBase> step;
    std::shared_ptr<engine::DisplayObject> receiver, receiverContent, vessel, vesselContent;
    std::function<int()> phase;
    int dragPhase = 0;
    engine::Point vesselHome;
};

struct TransferCase {
    std::string name;
    std::string symbol;
    // The vessel's clip, where it waits to be taken.
    std::string vessel;
    engine::Point flightTo;
    bool slideHint;
    // How the step waits before its start, and how the vessel's content has
    // gone when the transfer is over.
    std::function<void(const Clips&)> waiting;
    std::function<void(const Clips&)> emptied;
    // Where the stars show; none: where the receiver came to rest.
    std::optional<engine::Point> stars;
};

class TransferStepTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<TransferCase> {
protected:
    TransferStepTest() : KitchenFixture({game::Constant::FOOD_BU_DING}) {}

    // A press at `from`, a straight drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to, int steps = 6, int id = 1) {
        dragHold(from, to, steps, id);
        releaseAt(to, id);
    }
    Clips host(bool start = true) {
        Clips c;
        if (GetParam().symbol == "BuDingStep2") {
            auto s = hostStep<BuDingStep2>("BuDingStep2");
            c = {s, s->diskView, s->diskContent, s->bowlView, s->bowlContent, [s] { return s->step; },
                 BuDingStep2::STEP_DRAG, {}};
        } else {
            auto s = hostStep<BuDingStep4>("BuDingStep4");
            c = {s, s->productView, s->mouldContent, s->t_liao, s->jugContent, [s] { return s->step; },
                 BuDingStep4::STEP_DRAG, {}};
        }
        c.vesselHome = homeOf(*c.step, GetParam().vessel);
        if (start) c.step->start();
        return c;
    }
};

TEST_P(TransferStepTest, TheVesselIsDeafDuringItsEntryThenAnyReleaseFliesItToItsSpotAndEndsTheStep) {
    const auto& row = GetParam();
    auto c = host();
    auto done = completions(*c.step);
    EXPECT_DOUBLE_EQ(c.receiverContent->alpha(), 0);

    // Pressed and dragged at 1.2 s, before the entry has ended: nothing moves.
    run(1200);
    dragTo(c.vesselHome, {400, 300});
    run(400);
    ASSERT_EQ(c.phase(), c.dragPhase);
    EXPECT_NEAR(c.vessel->x(), c.vesselHome.x, 1e-6);
    EXPECT_NEAR(c.vessel->y(), c.vesselHome.y, 1e-6);
    EXPECT_NEAR(c.vessel->alpha(), 1, 1e-9);

    // Released where it was taken: it still flies to its spot.
    tap(c.vesselHome);
    run(310);
    EXPECT_NEAR(c.vessel->x(), row.flightTo.x, 1e-6);
    EXPECT_NEAR(c.vessel->y(), row.flightTo.y, 1e-6);
    EXPECT_DOUBLE_EQ(c.receiverContent->alpha(), 0) << "the receiver fills from 0.8 s on";
    EXPECT_TRUE(starsOn(*c.step->view).empty());
    tap(c.vesselHome);
    run(900);
    EXPECT_TRUE(c.vessel->visible());
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 0);
    run(100);
    EXPECT_FALSE(c.vessel->visible()) << "1.3 s after the release the vessel is gone";
    EXPECT_NEAR(c.receiverContent->alpha(), 1, 1e-9);
    EXPECT_NEAR(c.vessel->x(), row.flightTo.x, 1e-6) << "a second press does not take it back";
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 1);
    EXPECT_EQ(starsOn(*c.step->view).size(), 1u);
    run(1300);
    EXPECT_EQ(*done, 1);
    EXPECT_TRUE(logs().empty()) << "no analytics in steps 2 and 4";
}

TEST_P(TransferStepTest, OnlyThePotHasASlideHintAndTheGrabTakesItAway) {
    const auto& row = GetParam();
    auto hints = game::HintController::getInstance();
    auto c = host();
    run(1600);
    EXPECT_EQ(hints->pendingCount(Kind::Slide), row.slideHint ? 1u : 0u);
    run(1100);
    auto finger = hints->finger(Kind::Slide);
    EXPECT_EQ(finger && finger->visible(), row.slideHint);
    pressAt(c.vesselHome);
    h.frames(1);
    EXPECT_EQ(hints->pendingCount(Kind::Slide), 0u);
    EXPECT_FALSE(finger && finger->visible());
    releaseAt(c.vesselHome);
}

TEST_P(TransferStepTest, DestroyedMidTransferItNeverCompletes) {
    auto c = host();
    auto done = completions(*c.step);
    run(1600);
    tap(c.vesselHome);
    run(600);
    c.step->destroy();
    run(3000);
    EXPECT_EQ(*done, 0);
    EXPECT_EQ(countStarted(game::SubTaskBase::COMPLETE_SOUND), 0);
    EXPECT_TRUE(c.vessel->visible()) << "the transfer stopped with the step";
}

TEST_P(TransferStepTest, TheVesselsContentGoesAsTheReceiverFillsAndTheStarsShowWhereTheyBelong) {
    const auto& row = GetParam();
    auto c = host(false);
    row.waiting(c);
    c.step->start();
    run(1600);
    tap(c.vesselHome);
    run(1010);
    row.emptied(c);
    run(400);
    const auto st = starsOn(*c.step->view);
    ASSERT_EQ(st.size(), 1u);
    const engine::Point at = row.stars ? *row.stars : homeOf(*c.step, row.symbol == "BuDingStep2" ? "diskView" : "productView");
    EXPECT_NEAR(st[0].x, at.x, 1e-6);
    EXPECT_NEAR(st[0].y, at.y, 1e-6);
}

// The caramel slides out of the pot towards the tray; the custard shrinks
// out of the jug, and the moulds wait out of sight, visible, before the start.
INSTANTIATE_TEST_SUITE_P(
    Steps, TransferStepTest,
    ::testing::Values(TransferCase{"caramel", "BuDingStep2", "bowlView", {1388, 343}, true, [](const Clips&) {},
                                   [](const Clips& c) {
                                       EXPECT_NEAR(c.vesselContent->x(), -627, 1e-6);
                                       EXPECT_NEAR(c.vesselContent->y(), 87, 1e-6);
                                       EXPECT_NEAR(c.vesselContent->alpha(), 0, 1e-9);
                                   },
                                   engine::Point{957, 629}},
                      TransferCase{"custard", "BuDingStep4", "t_liao", {1344, 514}, false,
                                   [](const Clips& c) {
                                       EXPECT_TRUE(c.receiver->visible()) << "waiting out of sight, visible";
                                       EXPECT_NEAR(c.receiver->y(), homeOf(*c.step, "productView").y + 1000, 1e-9);
                                   },
                                   [](const Clips& c) { EXPECT_NEAR(c.vesselContent->scaleX(), 0, 1e-9); },
                                   std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace buding_test
