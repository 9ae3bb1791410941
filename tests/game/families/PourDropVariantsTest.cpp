#include <gtest/gtest.h>

#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// Variants the cake does not use, on a small view of boxes: a tool dragged
// itself over a zone taken from the food's bounds, and a bowl that can be
// taken back during its flight. No dish's clips are needed.
class PourDropVariantsTest : public test_support::KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        view = std::make_shared<engine::MovieClip>();
        scene->addChild(view);
        auto backdrop = box(0, 0, 1920, 1080);
        backdrop->setAlpha(0.01);
        food = box(800, 500, 200, 100);
        tool = box(1450, 750, 100, 100, true);
    }
    // A sprite with a filled box; `centred` puts its origin in the middle.
    std::shared_ptr<engine::Sprite> box(double x, double y, double w, double hgt, bool centred = false) {
        auto s = std::make_shared<engine::Sprite>();
        s->graphics().beginFill(0x88AA44, 1);
        s->graphics().drawRect(centred ? -w / 2 : 0, centred ? -hgt / 2 : 0, w, hgt);
        s->graphics().endFill();
        s->setPosition(x + (centred ? w / 2 : 0), y + (centred ? hgt / 2 : 0));
        view->addChild(s);
        return s;
    }
    std::shared_ptr<engine::MovieClip> view;
    std::shared_ptr<engine::Sprite> food, tool;
};

TEST_F(PourDropVariantsTest, AnOwnToolPoursInTheFoodsZoneGoesHomeOnReleaseAndIsTakenBackOnTheWay) {
    game::ZonePourMember m;
    m.hold.tool = tool;
    m.hold.home = {tool->x(), tool->y(), 0};
    m.zone = game::PourZone::around(food, 0, 0, -100);  // x 800..1000, y 400..500
    m.flow.emitterOffset = {-40, 120};
    m.flow.emitterOnlyInZone = true;
    m.tilt.on = true;
    m.tilt.rotation = -90;
    m.tilt.sec = 0.3;
    m.tilt.backSec = 0.3;
    m.flow.itemClass = game::ParticleSystem::ItemClass::of<game::SugarItem>();
    m.flow.made = game::ZonePourMember::Flow::Made::AtEnable;
    m.release.sec = 0.5;
    m.release.ease = engine::tween::Ease::backOut(1.5);
    m.exit.mover = game::ZonePourMember::Exit::Mover::Tool;
    m.exit.dx = 1920;
    m.hint.enabled = true;
    m.hint.from = engine::Point{1794, 718};
    m.hint.to = {900, 414};
    m.hint.delayMs = 1000;
    m.hint.owner = "variant";
    m.hint.againAfterReleaseMs = 2000;
    auto pour = game::ZonePour::create(view, m);
    pour->enable();
    ASSERT_TRUE(pour->particles()) << "made when the tool is enabled";
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(game::HintController::HintKind::Slide), 1u);

    // The tool keeps its grab offset (pressed 10 right of its centre).
    h.press({tool->x() + 10, tool->y()}, 1);
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(game::HintController::HintKind::Slide), 0u);
    h.move({810, 400}, 1);  // the tool at (800, 400): the left and top bounds hold
    EXPECT_EQ(pour->objStatus(), game::ZonePour::POURING);
    EXPECT_EQ(pour->particles()->x(), 0);
    h.move({1010, 450}, 1);  // the right bound does not
    EXPECT_EQ(pour->objStatus(), game::ZonePour::HELD);
    h.move({900, 450}, 1);
    run(400);
    EXPECT_NEAR(tool->rotation(), -90, 1e-9);

    h.release({900, 450}, 1);
    EXPECT_EQ(game::HintController::getInstance()->pendingCount(game::HintController::HintKind::Slide), 1u);
    run(200);
    const engine::Point onTheWay{tool->x(), tool->y()};
    EXPECT_GT(onTheWay.x, 890);
    EXPECT_LT(onTheWay.x, m.hold.home.x);
    // A touch on the flying tool takes it back into the hand where it is.
    h.press(onTheWay, 1);
    run(600);
    EXPECT_NEAR(tool->x(), onTheWay.x, 1e-9);
    EXPECT_NEAR(tool->y(), onTheWay.y, 1e-9);
    h.move({onTheWay.x - 100, onTheWay.y}, 1);
    EXPECT_NEAR(tool->x(), onTheWay.x - 100, 1e-9);
    h.release({onTheWay.x - 100, onTheWay.y}, 1);
    run(700);
    EXPECT_NEAR(tool->x(), m.hold.home.x, 1e-9);
    EXPECT_NEAR(tool->rotation(), 0, 1e-9);
    pour->destroy();
}

TEST_F(PourDropVariantsTest, ABowlTakenBackDuringItsFlightIsSentAgainByTheNextRelease) {
    game::ReleaseDropMember m;
    m.clip = tool;
    m.home = {tool->x(), tool->y(), 0};
    m.flight.target = engine::Point{300, 300};
    m.flight.sec = 0.5;
    m.grab.duringFlight = true;
    int arrived = 0;
    auto drop = game::ReleaseDrop::create(view, m, {.onReleased = {}, .onArrived = [&] { ++arrived; }, .onTransferred = {}});
    drop->enable();

    h.press({tool->x(), tool->y()}, 1);
    h.release({tool->x(), tool->y()}, 1);  // accepted where it was grabbed
    EXPECT_EQ(drop->state(), game::ReleaseDrop::State::Flying);
    run(200);
    const engine::Point midway{tool->x(), tool->y()};
    h.press(midway, 1);
    EXPECT_EQ(drop->state(), game::ReleaseDrop::State::Enabled);
    run(500);
    EXPECT_NEAR(tool->x(), midway.x, 1e-9) << "the flight stopped in the hand";
    EXPECT_EQ(arrived, 0);
    h.release(midway, 1);
    run(600);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(tool->x(), 300, 1e-9);
    EXPECT_FALSE(drop->dragCtrller()) << "the drag ends at the landing";
    h.press({300, 300}, 1);
    h.move({600, 600}, 1);
    EXPECT_NEAR(tool->x(), 300, 1e-9);
    drop->destroy();
}

}  // namespace
}  // namespace families_test
