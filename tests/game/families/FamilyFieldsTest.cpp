#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../mushroom/MushroomFixture.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SpatulaFry.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "game/ui/mushroom/MushroomStir.hpp"

namespace mushroom_test {
namespace {

// The family fields the soup adds, on a small view of boxes: a pour whose
// layer grows only after a delay, a drop with grab feedback, and frying of
// several pieces under a dragged tool.
class FamilyFieldsTest : public MushroomFixture {
protected:
    void SetUp() override {
        MushroomFixture::SetUp();
        view = std::make_shared<engine::MovieClip>();
        scene->addChild(view);
        box(view, 0, 0, 1920, 1080)->setAlpha(0.01);
    }
    // A clip showing a box centred on its origin at (x, y) of `parent`.
    static std::shared_ptr<engine::MovieClip> box(const std::shared_ptr<engine::MovieClip>& parent, double x, double y,
                                                  double w, double hgt, bool centred = false) {
        auto s = std::make_shared<engine::MovieClip>();
        s->graphics().beginFill(0x88AA44, 1);
        s->graphics().drawRect(centred ? -w / 2 : 0, centred ? -hgt / 2 : 0, w, hgt);
        s->graphics().endFill();
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }
    std::shared_ptr<engine::MovieClip> view;
};

TEST_F(FamilyFieldsTest, AGrowthDelayKeepsTheLayerStillThenItGrowsOverItsOwnSpan) {
    struct Case {
        int delayMs;
        std::optional<int> spanMs;
        int pourMs;
        double scale;
    };
    // 3500 ms pours; a layer still at 0.3 is one the rules left alone.
    const Case cases[] = {
        {0, std::nullopt, 1750, 0.5},  // the default: pour time over the duration
        {500, 3000, 250, 0.3},         // before the delay: untouched
        {500, 3000, 500, 0.0},
        {500, 3000, 2000, 0.5},
        {500, 3000, 3500, 1.0},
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
    auto bowl = box(view, 1500, 500, 120, 80, true);
    auto marker = box(view, 800, 400, 10, 10, true);
    marker->setVisible(false);
    game::ReleaseDropMember m;
    m.clip = bowl;
    m.home = {1500, 500, 0};
    m.targetMarker = marker;
    m.flightSec = 0.5;
    m.regrabDuringFlight = true;
    m.grabScale = 1.1;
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

TEST_F(FamilyFieldsTest, DraggedPiecesArePushedOneByOneTurnAndOnlyTouchedOnesCook) {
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
    m.minX = m.minY = -220;
    m.maxX = m.maxY = 220;
    m.input = game::SpatulaFryMember::Input::Drag;
    m.grabScale = 1.1;
    m.turns = true;
    m.cookedFrame = game::SpatulaFryMember::CookedFrame{};
    m.doneAt = 1000;
    m.exitDx = -1920;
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

TEST_F(FamilyFieldsTest, PastTheCookingMarkAPushedPieceTurnsOnTheNextTickAndAnUntouchedOneStaysRaw) {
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
    m.minX = m.minY = -220;
    m.maxX = m.maxY = 220;
    m.input = game::SpatulaFryMember::Input::Drag;
    m.cookedFrame = game::SpatulaFryMember::CookedFrame{4, 1, 2};
    m.doneAt = 20;
    m.exitDx = -1920;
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

}  // namespace
}  // namespace mushroom_test

namespace mushroom_test {
namespace {

// On a scaled and moved screen (the game's letterbox) the dragged spatula of
// the stirring and of the frying stays under the finger.
TEST_F(FamilyFieldsTest, UnderAScaledScreenTheDraggedSpatulaStaysUnderTheFinger) {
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
            m.minX = m.minY = 0;
            m.maxX = m.maxY = 1920;
            m.input = game::SpatulaFryMember::Input::Drag;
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

}  // namespace
}  // namespace mushroom_test
