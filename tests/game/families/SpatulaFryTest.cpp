#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "FamilyViews.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "game/ui/families/SpatulaFry.hpp"
#include "game/ui/mushroom/MushroomStir.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

using test_support::dist;

// SpatulaFry on small views of boxes: several pieces under a dragged tool
// (the soup's frying, with its slices), and the spatula under a scaled screen.
class SpatulaFryTest : public test_support::KitchenFixture {
protected:
    SpatulaFryTest() : KitchenFixture({game::Constant::FOOD_MUSHROOM_SOAP}) {}
};

TEST_F(SpatulaFryTest, DraggedPiecesArePushedOneByOneTurnAndOnlyTouchedOnesCook) {
    auto view = boxView(*scene);
    auto pan = box(view, 900, 500, 10, 10, true);
    std::vector<std::shared_ptr<engine::DisplayObject>> pieces;
    std::vector<std::shared_ptr<engine::MovieClip>> clips;
    for (double x : {-100.0, 0.0, 200.0}) {
        auto p = std::make_shared<engine::MovieClip>();
        p->graphics().beginFill(0xEEDDAA, 1);
        p->graphics().drawRect(-30, -30, 60, 60);
        p->graphics().endFill();
        p->setPosition(x, 0);
        pan->addChild(p);
        pieces.push_back(p);
        clips.push_back(p);
    }
    auto tool = box(view, 1500, 500, 10, 10, true);
    tool->setMouseEnabled(false);
    game::SpatulaFryMember m;
    m.tool = tool;
    m.hit = tool;
    m.pieces = pieces;
    m.bounds.minX = m.bounds.minY = -220;
    m.bounds.maxX = m.bounds.maxY = 220;
    m.hold.input = game::SpatulaFryMember::Input::Drag;
    m.hold.grabScale = 1.1;
    m.turns = true;
    m.cookedFrame = game::SpatulaFryMember::CookedFrame{};
    m.doneAt = 1000;
    m.exit.dx = -1920;
    auto fry = game::SpatulaFry::create(view, m);
    fry->begin({1500, 500});
    game::TickInfo t{42};

    // A bare pointer move does nothing without a press.
    h.move({900, 500}, 1);
    fry->tick(t);
    EXPECT_EQ(fry->times(), 0);
    EXPECT_DOUBLE_EQ(tool->x(), 1500);

    // The press puts the tool under the finger; a move to the right over the
    // first two pieces pushes both right and down (a still y counts as up).
    h.press({780, 520}, 1);
    EXPECT_DOUBLE_EQ(tool->x(), 780);
    h.move({830, 500}, 1);
    EXPECT_DOUBLE_EQ(fry->speedOf(0).x, 10);
    EXPECT_DOUBLE_EQ(fry->speedOf(0).y, -10);
    EXPECT_TRUE(fry->isPushed(0));
    EXPECT_FALSE(fry->isPushed(2));
    fry->tick(t);
    EXPECT_DOUBLE_EQ(pieces[0]->x(), -90);
    EXPECT_DOUBLE_EQ(pieces[0]->rotation(), 2);
    EXPECT_DOUBLE_EQ(pieces[2]->x(), 200);
    const int afterOne = fry->times();
    EXPECT_EQ(afterOne % 2, 0) << "two pushed pieces add 2 each";
    for (int i = 0; i < 10; ++i) fry->tick(t);
    EXPECT_EQ(fry->times(), afterOne * 5 / 2) << "one push of one piece adds 5 in all";
    EXPECT_EQ(clips[0]->currentFrame(), 1) << "still below the cooking mark";
    h.release({830, 500}, 1);
    fry->destroy();
}

TEST_F(SpatulaFryTest, PastTheCookingMarkAPushedPieceTurnsOnTheNextTickAndAnUntouchedOneStaysRaw) {
    auto view = boxView(*scene);
    auto pan = box(view, 900, 500, 10, 10, true);
    // The soup's slice: frame 1 raw, frame 2 fried.
    auto first = h.library().createClip("MushroomSlice");
    auto late = h.library().createClip("MushroomSlice");
    auto raw = h.library().createClip("MushroomSlice");
    ASSERT_TRUE(first && late && raw);
    first->setPosition(0, 0);
    late->setPosition(-150, 0);
    raw->setPosition(300, 0);  // outside the bounds, and never touched
    for (const auto& p : {first, late, raw}) pan->addChild(p);
    auto tool = box(view, 1500, 500, 10, 10, true);
    game::SpatulaFryMember m;
    m.tool = tool;
    m.hit = tool;
    m.pieces = {first, late, raw};
    m.bounds.minX = m.bounds.minY = -220;
    m.bounds.maxX = m.bounds.maxY = 220;
    m.hold.input = game::SpatulaFryMember::Input::Drag;
    m.cookedFrame = game::SpatulaFryMember::CookedFrame{4, 1, 2};
    m.doneAt = 20;
    m.exit.dx = -1920;
    bool done = false;
    auto fry = game::SpatulaFry::create(view, m, [&] { done = true; });
    fry->begin({1500, 500});
    game::TickInfo t{42};
    h.press({900, 500}, 1);
    h.move({905, 505}, 1);
    fry->tick(t);  // 2
    fry->tick(t);  // 3
    fry->tick(t);  // 4: not above the mark yet
    EXPECT_EQ(first->currentFrame(), 1);
    fry->tick(t);  // 5
    EXPECT_EQ(first->currentFrame(), 2);
    EXPECT_EQ(late->currentFrame(), 1) << "not touched yet";
    // Touched only now, past the mark: fried on the next tick.
    h.move(late->localToGlobal({0, 0}), 1);
    ASSERT_TRUE(fry->isPushed(1));
    fry->tick(t);
    EXPECT_EQ(late->currentFrame(), 2);
    EXPECT_EQ(raw->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(raw->x(), 300) << "an untouched piece does not move";
    // Enough pushes end the frying: the drag goes, the tool leaves.
    for (int i = 0; i < 12 && !done; ++i) {
        const auto p = late->localToGlobal({0, 0});
        h.move({p.x + (i % 2 ? 5 : -5), p.y}, 1);
        fry->tick(t);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(fry->dragCtrller());
    EXPECT_EQ(raw->currentFrame(), 1);
    const double x = tool->x();
    run(600);
    EXPECT_NEAR(tool->x(), x - 1920, 1e-6);
    h.release({900, 500}, 1);
    fry->destroy();
}

// On a scaled and moved screen (the game's letterbox) the dragged spatula of
// the stirring and of the frying stays under the finger.
TEST_F(SpatulaFryTest, UnderAScaledScreenTheDraggedSpatulaStaysUnderTheFinger) {
    auto view = boxView(*scene);
    view->setScaleX(0.5);
    view->setScaleY(0.5);
    view->setPosition(100, 40);
    for (const bool frying : {false, true}) {
        SCOPED_TRACE(frying ? "frying" : "stirring");
        auto layer = box(view, 900, 500, 400, 400, true);
        auto tool = box(view, 1500, 500, 40, 40, true);
        tool->setMouseEnabled(false);
        std::shared_ptr<game::StepFamily> family;
        if (frying) {
            game::SpatulaFryMember m;
            m.tool = tool;
            m.hit = tool;
            m.pieces = {layer};
            m.bounds.minX = m.bounds.minY = 0;
            m.bounds.maxX = m.bounds.maxY = 1920;
            m.hold.input = game::SpatulaFryMember::Input::Drag;
            auto fry = game::SpatulaFry::create(view, m);
            fry->begin({1500, 500});
            family = fry;
        } else {
            game::MushroomStir::Member m;
            m.tool = tool;
            m.hit = tool;
            m.stirred = layer;
            auto stir = game::MushroomStir::create(view, m, {});
            stir->begin();
            family = stir;
        }
        const engine::Point press{400, 250};
        h.press(press, 1);
        EXPECT_NEAR(dist(tool->localToGlobal({0, 0}), press), 0, 1e-9);
        h.move({560, 290}, 1);
        EXPECT_NEAR(dist(tool->localToGlobal({0, 0}), {560, 290}), 0, 1e-9);
        h.release({560, 290}, 1);
        family->destroy();
        layer->removeFromParent();
        tool->removeFromParent();
    }
}

// No dish's clips: two boxes on a bare view.
using SpatulaFryOnBareViewTest = test_support::KitchenFixture;

// The frying on a bare view: the box holds the food and turns its speed,
// and the progress of one contact runs 2, 1, 1, 1, then nothing.
TEST_F(SpatulaFryOnBareViewTest, HoldsTheFoodInItsBoxAndLetsAContactDieAway) {
    auto view = std::make_shared<engine::MovieClip>();
    scene->addChild(view);
    auto box = [](double w) {
        auto s = std::make_shared<engine::Sprite>();
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawRect(-w / 2, -w / 2, w, w);
        s->graphics().endFill();
        return s;
    };
    auto food = box(100), tool = box(20);
    view->addChild(food);
    view->addChild(tool);
    food->setPosition(500, 500);
    game::SpatulaFryMember m;
    m.tool = tool;
    m.hit = tool;
    m.food = food;
    m.bounds.minX = 495;
    m.bounds.maxX = 900;
    m.bounds.minY = 0;
    m.bounds.maxY = 1000;
    m.doneAt = 1000;
    auto fry = game::SpatulaFry::create(view, m);
    fry->begin({520, 520});  // touching, pointer at rest: pushed left and up
    game::TickInfo t{16};
    fry->tick(t);
    EXPECT_DOUBLE_EQ(food->x(), 495) << "held at the box's edge";
    EXPECT_DOUBLE_EQ(fry->speed().x, 8) << "the outward speed turned inward, then decayed";
    EXPECT_EQ(fry->times(), 2);
    pressAt({30, 30}, 2);  // a move of any finger takes the spatula away
    moveTo({20, 20}, 2);
    for (int expected : {3, 4, 5, 5, 5}) {
        fry->tick(t);
        EXPECT_EQ(fry->times(), expected);
    }
    releaseAt({20, 20}, 2);
    fry->destroy();
}

}  // namespace
}  // namespace families_test
