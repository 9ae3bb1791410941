/*
 * Plays the cake's cream and decoration step with simulated touches, from the first knife to the
 * finished dish. The fixture hosts the step, records the actions of the list's knife events and
 * drives the clips through CakePlayer, while sendKnife leaves the finger out and dispatches the
 * list's event directly. The order is fixed: stepReady brings the step to STEP_PAINT, and
 * toDecorations needs that state to reach STEP_DECO. The cream flags and the cake picture are
 * static in GameData and outlive a step, so they are cleared where a check must show a fresh
 * write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CakePlayer.hpp"
#include "engine/display/BitmapData.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/tasks/TaskCake.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace cake_test {
namespace {

// The cream and decoration step on its own view, the list in and unrolled.
class CreamDecoStepTest : public test_support::KitchenFixture {
protected:
    CreamDecoStepTest() : KitchenFixture({game::Constant::FOOD_CAKE}) {}

    // Hosts the step and returns it ready for touches. The knife listener goes on before time
    // runs, so `knife` holds the list's actions from the start. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<game::CakeTask4> stepReady() {
        auto s = hostStep<game::CakeTask4>("CakeStep4");
        s->objs->addEventListener(game::CakeDecos::CAKE_KNIFE, [this](engine::Event& e) {
            if (auto* ev = dynamic_cast<game::ExEvent*>(&e)) knife.push_back(ev->action());
        });
        run(1600 + 2100);  // the list comes in and unrolls
        EXPECT_EQ(s->step, game::CakeTask4::STEP_PAINT);
        EXPECT_TRUE(s->objs->mouseChildren());
        return s;
    }
    // The list's knife event as the list sends it.
    static void sendKnife(game::CakeTask4& s, int n) {
        // Only "start" is sent, with the knife's number in idx. The step therefore chooses the
        // cream, but no finger moves and nothing is painted.
        game::ExEvent e(game::CakeDecos::CAKE_KNIFE, game::ExEvent::Object{{"action", std::string("start")}, {"idx", n}});
        s.objs->dispatchEvent(e);
    }
    // Paints a cream to its end and taps Done: the decorations come.
    void toDecorations(game::CakeTask4& s) {
        // Call it in the paint phase with the knives showing. The cream must be complete first,
        // because that is when Done can be tapped. The wait then covers the change of lists, and
        // the last check matters most to callers, since dropDeco needs a list that takes touches.
        ASSERT_TRUE(player.paintWithKnife(s, 1));
        player.tapDone(s);
        run(500 + 1500 + 2100);
        ASSERT_EQ(s.step, game::CakeTask4::STEP_DECO);
        ASSERT_FALSE(s.objs->showsKnives());
        ASSERT_TRUE(s.objs->mouseChildren());
    }
    // Canvas coordinates have their origin at the cake clip's own origin, so a point above it has
    // a negative y.
    engine::Point onCanvas(game::CakeTask4& s, engine::Point p) { return s.cake->localToGlobal(p); }
    // Drops the alpha byte, so a screenshot pixel can be compared with a plain colour value.
    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

    // The empty `shot` means no pictures are taken, and with `toDesign` left empty too, stage
    // points go to the harness unchanged.
    CakePlayer player{h, {}};
    std::vector<std::string> knife;
};

TEST_F(CreamDecoStepTest, AKnifePaintsTheCreamOnScreenUntil95PercentShowsAndDoneAppears) {
    auto s = stepReady();
    EXPECT_EQ(logs(), std::vector<std::string>{"蛋糕step4开始"});
    // A point on the cake's top: the baked cake shows there, the cream not yet.
    const engine::Point probe = onCanvas(*s, {75, -60});
    // The same pixel is read again after painting. Without this first reading, the later one would
    // not prove that the knife changed it.
    EXPECT_EQ(rgb(h.screenshot()->getPixel32(int(probe.x), int(probe.y))), 0xE8B870u);

    ASSERT_TRUE(player.paintWithKnife(*s, 1));
    ASSERT_TRUE(s->cake->paintCream);
    auto& paint = *s->cake->paintCream->paintCtrller;
    // The list ends the drag during a sweep, so the share painted is at or somewhat above 0.95,
    // not an exact number.
    EXPECT_GE(paint.percent(), 0.95);
    EXPECT_GT(paint.pixels, 50000u) << "measured on the cream's real pixels";
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_EQ(knife.front(), "start");
    EXPECT_EQ(knife.back(), "stop") << "the list ends the knife's drag itself";
    EXPECT_EQ(rgb(h.screenshot()->getPixel32(int(probe.x), int(probe.y))), 0xFFF8F0u) << "cream 1 shows";
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
}

TEST_F(CreamDecoStepTest, AnotherKnifeStartsANewCreamAndTheSameKnifeGoesOn) {
    auto s = stepReady();
    ASSERT_TRUE(player.paintWithKnife(*s, 1));
    ASSERT_TRUE(s->btnDone->visible());
    auto first = s->cake->paintCream;

    // The same knife again: the cream and Done stay.
    sendKnife(*s, 1);
    // Comparing the pointers shows that the cream object itself was kept, not replaced by a new
    // one that looks alike.
    EXPECT_EQ(s->cake->paintCream, first);
    EXPECT_TRUE(s->btnDone->visible());

    // Another knife: the painted cream is discarded and Done hides.
    player.paintWithKnife(*s, 2, 1);
    // One row of sweeps is enough to choose the cream and far too little to complete it, so Done
    // has no reason to come back before the checks below.
    EXPECT_EQ(s->creamType, 2);
    ASSERT_NE(s->cake->paintCream, first);
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(s->cake->creams->numChildren(), 1);
    EXPECT_EQ(s->cake->paintCream->cream->symbolName(), "TPL_CREAM2");
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_LT(s->cake->paintCream->paintCtrller->percent(), 0.95);
}

// The chili and mustard flags follow the last cream chosen.
TEST_F(CreamDecoStepTest, CreamsSevenAndEightSetTheChiliAndMustardFlags) {
    struct Case {
        std::vector<int> creams;
        bool chili, mustard;
        const char* cls;
    };
    // Each row lists the knives in the order sent, then the state after the last one. In {8, 7}
    // the second knife must clear mustard as well as set chili, and in {7, 7} the repeat must not
    // clear chili. The class names are compared letter by letter, as the clips carry them.
    const Case cases[] = {
        // clang-format off
        {{7}, true, false, "TPL_CAKE_CREAM7"},
        {{8}, false, true, "TPL_CAKE_CREAM8"},
        {{7, 3}, false, false, "TPL_CREAM3"},
        {{8, 7}, true, false, "TPL_CAKE_CREAM7"},
        {{5}, false, false, "TPL_CERAM5"},
        {{7, 7}, true, false, "TPL_CAKE_CREAM7"},
        // clang-format on
    };
    auto s = stepReady();
    for (const auto& c : cases) {
        game::GameData::hasLaJiao = game::GameData::hasJieMe = false;
        // With no cream chosen, the first knife of a row counts as a new one. Otherwise a row
        // starting with the knife that ended the row before would be taken as the same knife going
        // on, and the flags just cleared could stay false. This keeps the rows independent of
        // their order.
        s->creamType = 0;
        for (int n : c.creams) sendKnife(*s, n);
        EXPECT_EQ(game::GameData::hasLaJiao, c.chili) << c.cls;
        EXPECT_EQ(game::GameData::hasJieMe, c.mustard) << c.cls;
        ASSERT_TRUE(s->cake->paintCream);
        EXPECT_EQ(s->cake->paintCream->cream->symbolName(), c.cls);
    }
}

TEST_F(CreamDecoStepTest, TheChiliKnifeDraggedOutOfTheListSetsTheFlag) {
    auto s = stepReady();
    // paintWithKnife does not scroll. It presses wherever the item lies, so knife 7 has to be
    // brought into the list's window first.
    s->objs->setNumber(game::ScrollBase::SCROLL_OFFSET, 1127);  // scrolled to the end of the list
    player.paintWithKnife(*s, 7, 1);
    EXPECT_EQ(s->creamType, 7);
    EXPECT_TRUE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);
}

TEST_F(CreamDecoStepTest, DecorationsSnapOntoTheCakeAndThoseBesideItGo) {
    auto s = stepReady();
    toDecorations(*s);
    EXPECT_TRUE(s->cake->mouseChildren());
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_EQ(s->cake->creams->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Bitmap>(s->cake->creams->getChildAt(0))) << "the cream is flattened";

    // Beside the cake: removed, yet Done shows.
    player.dropDeco(*s, 1, {1700, 250});
    EXPECT_EQ(s->cake->decos->numChildren(), 0);
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_TRUE(s->doneHint);
    auto pulse = s->doneHint;

    // Decoration 2 dropped low at x 500: its bottom goes to -14 and x to 395.
    player.dropDeco(*s, 2, onCanvas(*s, {500, 100}));
    ASSERT_EQ(s->cake->decos->numChildren(), 1);
    auto low = s->cake->decos->getChildAt(0);
    run(300);
    // The bottom edge is measured in the cake's coordinates, so the result does not depend on
    // where the decoration has its own origin.
    EXPECT_NEAR(low->getBounds(s->cake.get()).bottom(), -14, 1e-6);
    EXPECT_NEAR(low->x(), 395, 1e-9);
    EXPECT_EQ(s->doneHint, pulse) << "one pulse, however many drops";

    // The same decoration dropped high at x 500 stays where it was.
    s->objs->setNumber(game::ScrollBase::SCROLL_OFFSET, 0);
    // The list is back at its start, so decoration 2 can be grabbed again. A second piece is added
    // above the first, which is why it is child 1.
    player.dropDeco(*s, 2, onCanvas(*s, {500, -90}));
    ASSERT_EQ(s->cake->decos->numChildren(), 2);
    auto high = s->cake->decos->getChildAt(1);
    run(300);
    EXPECT_NEAR(high->x(), 500, 1e-9);
    EXPECT_NEAR(high->y(), -90, 1e-9);
    EXPECT_FALSE(high->asContainer()->mouseChildren());

    const auto labels = logs();
    // Three drops were made but two are logged: the one beside the cake leaves no entry.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "蛋糕添加装饰"), 2);
}

TEST_F(CreamDecoStepTest, APlacedDecorationIsMovedAgainAndDraggedOffItGoes) {
    auto s = stepReady();
    toDecorations(*s);
    player.dropDeco(*s, 1, onCanvas(*s, {0, 60}));
    run(300);
    ASSERT_EQ(s->cake->decos->numChildren(), 1);
    auto deco = s->cake->decos->getChildAt(0);
    const double snappedY = deco->y();

    // Moved along the cake: snapped again, nothing logged.
    const engine::Point at = deco->localToGlobal({0, 0});
    h.press(at, 1);
    h.frames(1);
    for (int i = 1; i <= 6; ++i) {
        // Six moves add up to 240 across and 120 down. The piece was dropped at x 0, so it ends at
        // x 240, while the snap takes back the 120 and returns it to the y it had before.
        h.move({at.x + 40 * i, at.y + 20 * i}, 1);
        h.frames(1);
    }
    h.release({at.x + 240, at.y + 120}, 1);
    run(300);
    EXPECT_NEAR(deco->x(), 240, 1e-6);
    EXPECT_NEAR(deco->y(), snappedY, 1e-6);
    const auto labels = logs();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "蛋糕添加装饰"), 1);

    // Dragged off the cake: removed.
    const engine::Point now = deco->localToGlobal({0, 0});
    h.press(now, 1);
    h.frames(1);
    h.move({now.x, now.y - 300}, 1);
    h.frames(1);
    h.move({now.x, 120}, 1);
    h.release({now.x, 120}, 1);
    // Checked straight after the release with no run() between, so the removal may not wait for an
    // animation.
    EXPECT_FALSE(deco->parent());
    EXPECT_EQ(s->cake->decos->numChildren(), 0);
}

TEST_F(CreamDecoStepTest, TheSecondDoneEndsTheDishWithAPictureOfTheCakeWithoutThePlate) {
    auto s = makeDishTask<game::TaskCake>();
    ASSERT_TRUE(s);
    // Straight to the last step, as the chain gets there.
    auto task = s;
    task->gotoAndStop(4);
    auto step = std::dynamic_pointer_cast<game::CakeTask4>(
        game::StepRegistry::create("ui/cake/CakeTask4", task->getChild<engine::MovieClip>("step4"), nullptr));
    ASSERT_TRUE(step);
    task->destroy();  // step 1, built with the task, is not played here
    host->task.reset();
    // The host ticks the step it holds, so the step has to be handed over before time runs. The
    // local `task` keeps the dish alive, and its background is read at the end.
    host->step = step;
    run(1600 + 2100);
    toDecorations(*step);
    player.dropDeco(*step, 1, onCanvas(*step, {0, 60}));
    run(1600);
    ASSERT_TRUE(step->btnDone->visible());
    ASSERT_TRUE(step->doneHint);
    EXPECT_FALSE(step->doneHint->isWaiting()) << "the pulse runs";

    bool completed = false;
    step->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    // Emptied so that a picture found after the tap can only come from this tap.
    game::GameData::cake.reset();
    player.tapDone(*step);
    EXPECT_FALSE(step->btnDone->visible());
    EXPECT_FALSE(step->doneHint);
    EXPECT_EQ(logs().back(), "蛋糕4结束");
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    ASSERT_TRUE(game::GameData::cake) << "written with the completion call";
    // The picture is there at once, while COMPLETE comes only after the closing animation. Code
    // that waits for COMPLETE can count on the picture.
    EXPECT_FALSE(completed);

    // The picture: the cake and its cream, no plate.
    auto& pic = *game::GameData::cake;
    const engine::Rect box = step->cake->getBounds(step->cake.get());
    // Turns a canvas point into a picture pixel, the picture's corner being the box's corner
    // rounded down. If box.x were -510.4, the corner would be -511 and canvas x 75 would be pixel
    // 586. A plain int cast would round towards zero and be one pixel off.
    auto pixelAt = [&](engine::Point canvas) { return pic.getPixel32(int(canvas.x - std::floor(box.x)), int(canvas.y - std::floor(box.y))); };
    EXPECT_EQ(rgb(pixelAt({75, -60})), 0xFFF8F0u) << "cream 1 on top";
    EXPECT_EQ(pixelAt({-480, 190}) >> 24, 0u) << "where only the plate was, nothing";
    EXPECT_EQ(game::GameData::cakeAt.y, std::floor(box.y)) << "the plate hangs the picture where it lay";
    EXPECT_TRUE(step->cake->disk->parent()) << "the plate is back under the cake";
    // Child 0 is drawn first, so the plate must return to that index or it would cover the cake.
    EXPECT_EQ(step->cake->getChildAt(0), step->cake->disk);

    run(400);
    auto hua = task->getChild<engine::DisplayObjectContainer>("bg")->getChildByName("hua");
    EXPECT_NEAR(hua->x(), -756, 1e-9);
    run(1000);
    EXPECT_TRUE(completed);
    // No pulse starts again after the second Done.
    EXPECT_FALSE(step->doneHint);
}

}  // namespace
}  // namespace cake_test
