/*
 * Drives a drag controller with simulated press, move and release events sent to the fixture's
 * stage. A press on a box makes the controller ask its owner through the callback adapter and take
 * the grab offset; from then on it places the dragged object at pointer minus offset, in the space
 * of that object's parent. A recording step plays the owner: its log shows which callbacks ran and
 * in what order, while its flags and hooks refuse events or change the controller from inside a
 * callback. The step holds its controller strongly and is itself held weakly by the adapter, which
 * the lifetime tests rely on.
 */
#include "game/controller/DragCtrller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/DragCallback.hpp"
#include "game/vo/DragCircleRestrict.hpp"
#include "tests/support/KitFixture.hpp"

namespace {

using engine::Point;
using game::DragCallback;
using game::DragCtrller;

// A step as the cooking steps are: it owns its controller, hands it a
// DragCallback over itself and overrides the callbacks it wants. Every call is
// logged; hooks let a test act inside a callback.
struct Step : game::DragCallbackListener, std::enable_shared_from_this<Step> {
    // An entry is pushed before its hook runs, so the call is recorded even when the hook destroys
    // the controller.
    std::vector<std::string> log;
    // Answers of the three "before" callbacks; false refuses that press, move or release. They are
    // read at each call, so a test can switch them in the middle of a drag.
    bool allowTouch = true, allowMove = true, allowStop = true;
    // An empty hook is skipped. touchBefore runs early enough to place the view or name a
    // substitute before the grab offset is taken.
    std::function<void(DragCtrller&)> touchBefore, stopAfter;
    // With a strong reference here, the adapter must refer back weakly, or step, controller and
    // adapter would keep one another alive.
    std::shared_ptr<DragCtrller> drag;

    bool onTouchBefore(DragCtrller& c) override {
        log.push_back("touchBefore");
        if (touchBefore) touchBefore(c);
        return allowTouch;
    }
    void onTouchAfter(DragCtrller&) override { log.push_back("touchAfter"); }
    bool onMoveBefore(DragCtrller&) override {
        log.push_back("moveBefore");
        return allowMove;
    }
    void onMoveAfter(DragCtrller&) override { log.push_back("moveAfter"); }
    bool onStopBefore(DragCtrller&) override {
        log.push_back("stopBefore");
        return allowStop;
    }
    void onStopAfter(DragCtrller& c) override {
        log.push_back("stopAfter");
        if (stopAfter) stopAfter(c);
    }
};

// The dragged box lies in a layer at (100, 50) scaled 2, so grab offsets and
// positions are in the layer's space, not the stage's.
class DragTest : public test_support::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        layer = std::make_shared<engine::Sprite>();
        layer->setPosition(100, 50);
        layer->setScale(2);
        h.stage().addChild(layer);
        view = box(*layer, 200, 200);
        step = std::make_shared<Step>();
        // The adapter takes a shared pointer to the step, so the step must already be owned by one
        // and gets its controller only afterwards.
        step->drag = DragCtrller::create(view, std::make_shared<DragCallback>(step));
    }
    // Layer point -> stage point.
    static Point st(Point local) { return {100 + 2 * local.x, 50 + 2 * local.y}; }
    // Needs a live step that has a controller; a test that resets step must first keep its own
    // pointer to the controller.
    DragCtrller& drag() { return *step->drag; }

    std::shared_ptr<engine::Sprite> layer;
    std::shared_ptr<engine::Sprite> view;
    std::shared_ptr<Step> step;
};

// The offset is pointer minus view position in layer space: (210, 205) - (200, 200) = (10, 5). The
// move then gives (260, 305) - (10, 5) = (250, 300). touchedPt, by contrast, is kept in stage
// coordinates.
TEST_F(DragTest, ThePressedViewFollowsThePointerAtItsGrabOffsetUntilTheRelease) {
    h.press(st({210, 205}), 3);
    EXPECT_TRUE(drag().isDragging());
    EXPECT_EQ(drag().touchId(), 3);
    EXPECT_EQ(drag().moveOffset(), (Point{10, 5}));
    EXPECT_EQ(drag().movedTarget, view);

    h.move(st({260, 305}), 3);
    EXPECT_EQ(test_support::pos(*view), (Point{250, 300}));
    EXPECT_EQ(drag().touchedPt, st({260, 305}));

    // This point is 40 layer units to the right of the last move, so a view that followed the
    // release would end at (290, 300).
    h.release(st({300, 305}), 3);
    EXPECT_FALSE(drag().isDragging());
    EXPECT_EQ(drag().movedTarget, nullptr);
    EXPECT_EQ(drag().touchedPt, st({300, 305}));
    EXPECT_EQ(test_support::pos(*view), (Point{250, 300})) << "the release itself does not move";
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore", "touchAfter", "moveBefore", "moveAfter",
                                                   "stopBefore", "stopAfter"}));

    // Moves after the release reach nothing.
    h.press({1800, 1000}, 3);
    // The finger id is that of the finished drag, so a matching id alone must not move the view.
    h.move({1500, 900}, 3);
    EXPECT_EQ(test_support::pos(*view), (Point{250, 300}));
}

// A box restriction in the layer's space, written as a step would.
struct BoxRestrict : game::DragRestrict {
    engine::Rect area;
    explicit BoxRestrict(engine::Rect r) : area(r) {}
    // Judges the proposed position as a single point, whatever the object's size; points on the
    // four edges count as inside.
    bool canMove2(const engine::DisplayObject&, Point p) const override {
        return p.x >= area.left() && p.x <= area.right() && p.y >= area.top() && p.y <= area.bottom();
    }
};
// Counts what it is asked; accepts everything.
struct SpyRestrict : game::DragRestrict {
    mutable int asked = 0;
    bool canMove2(const engine::DisplayObject&, Point) const override {
        ++asked;
        return true;
    }
};

// One table row. moves and expected are read with the same index and need equal lengths; a refused
// move repeats the last accepted position in expected.
struct RestrictCase {
    const char* name;
    // A factory, so the restriction is built inside the running test and not when the table is
    // registered.
    std::function<std::shared_ptr<game::DragRestrict>()> make;
    std::vector<Point> moves;     // proposed positions (grab offset 0)
    std::vector<Point> expected;  // where the view is after each move
    int acceptedMoves;
};

class DragRestrictTest : public DragTest, public ::testing::WithParamInterface<RestrictCase> {};

TEST_P(DragRestrictTest, ARefusedMoveLeavesTheObjectAtItsLastAcceptedPlaceWithoutClamping) {
    const auto& c = GetParam();
    drag().addRestrict(c.make());
    auto spy = std::make_shared<SpyRestrict>();
    drag().addRestrict(spy);  // asked only after the first one accepted
    h.press(st({200, 200}));  // at the view's origin: grab offset 0
    // With offset 0, moves[i] is the very position the restrictions judge. A refusal leaves the
    // offset alone, so the next accepted move puts the view back under the pointer.
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
        h.move(st(c.moves[i]));
        EXPECT_NEAR(view->x(), c.expected[i].x, 1e-9) << c.name << " move " << i;
        EXPECT_NEAR(view->y(), c.expected[i].y, 1e-9) << c.name << " move " << i;
    }
    EXPECT_EQ(spy->asked, c.acceptedMoves);
    int after = 0;
    for (auto& e : step->log) after += e == "moveAfter";
    EXPECT_EQ(after, c.acceptedMoves) << "onMoveAfter runs only for accepted moves";
    h.release(st(c.moves.back()));
    EXPECT_EQ(step->log.back(), "stopAfter") << "a refused last move does not stop the release";
}

// Circle: (350, 400) is (150, 200) from the centre, exactly 250 away, so the rim is allowed, while
// half a unit further right is refused. Box: (390, 310) fails only on y, yet x is not applied
// either; the view stays at (100, 100) instead of sliding along the edge. The base restriction in
// the last row accepts everything.
INSTANTIATE_TEST_SUITE_P(
    Table, DragRestrictTest,
    ::testing::Values(
        RestrictCase{"circle",
                     [] { return std::make_shared<game::DragCircleRestrict>(Point{200, 200}, 250); },
                     {{350, 400}, {350.5, 400}, {600, 200}, {300, 200}},
                     {{350, 400}, {350, 400}, {350, 400}, {300, 200}},
                     2},
        RestrictCase{"box",
                     [] { return std::make_shared<BoxRestrict>(engine::Rect{0, 0, 400, 300}); },
                     {{100, 100}, {450, 100}, {390, 310}, {390, 290}},
                     {{100, 100}, {100, 100}, {100, 100}, {390, 290}},
                     2},
        RestrictCase{"none",
                     [] { return std::make_shared<game::DragRestrict>(); },
                     {{-500, 900}, {10, 10}},
                     {{-500, 900}, {10, 10}},
                     2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, TheCircleCentreIsACopyAndTheRestrictionIsAskedOnlyOnMoves) {
    Point centre{200, 200};
    drag().addRestrict(std::make_shared<game::DragCircleRestrict>(centre, 250));
    centre = {5000, 5000};  // the caller's point changes; the restriction keeps its copy
    // The owner places the view outside the circle at the press: it stays there.
    step->touchBefore = [&](DragCtrller&) { view->setPosition(900, 200); };
    h.press(st({200, 200}));
    EXPECT_EQ(test_support::pos(*view), (Point{900, 200}));
    // 200 - 900 = -700. An offset taken before the hook would be (0, 0), and the moves below would
    // propose other positions.
    EXPECT_EQ(drag().moveOffset(), (Point{-700, 0})) << "the grab offset is taken after onTouchBefore";
    // -240 + 700 = 460, which is (260, 10) from the centre, about 260.2 away and so beyond 250.
    h.move(st({-240, 210}));  // proposed (460, 210): outside
    EXPECT_EQ(test_support::pos(*view), (Point{900, 200}));
    // -600 + 700 = 100, about 100.5 from the centre: a view that starts outside can be dragged
    // back in.
    h.move(st({-600, 210}));  // proposed (100, 210): inside
    EXPECT_EQ(test_support::pos(*view), (Point{100, 210}));
}

TEST_F(DragTest, OnlyTheFingerThatPressedMovesAndReleases) {
    h.press(st({200, 200}), 0);
    h.press({1800, 100}, 1);  // a second finger elsewhere
    h.move({1700, 200}, 1);
    h.release({1700, 200}, 1);
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200}));
    EXPECT_TRUE(drag().isDragging()) << "another finger's release does not end the drag";
    EXPECT_EQ(drag().touchedPt, st({200, 200})) << "events of other fingers are ignored entirely";
    h.move(st({220, 230}), 0);
    EXPECT_EQ(test_support::pos(*view), (Point{220, 230}));
    h.release(st({220, 230}), 0);
    EXPECT_FALSE(drag().isDragging());
}

TEST_F(DragTest, WithTheMouseEveryMoveAndReleaseCounts) {
    useTouch(false);
    auto mouseStep = std::make_shared<Step>();
    auto plain = box(h.stage(), 1000, 600);
    mouseStep->drag = DragCtrller::create(plain, std::make_shared<DragCallback>(mouseStep));
    h.press({1010, 610});
    EXPECT_EQ(mouseStep->drag->touchId(), -1);
    h.move({1110, 710});
    EXPECT_EQ(test_support::pos(*plain), (Point{1100, 700}));
    h.release({1110, 710});
    EXPECT_FALSE(mouseStep->drag->isDragging());
}

// A press on the view during a drag replaces both the finger and the offset. The log shows a
// second touch pair with no stop pair before it, and the old finger's later events add no entry.
TEST_F(DragTest, APressWhileDraggingGrabsAgainWithTheNewFinger) {
    h.press(st({210, 210}), 0);
    h.move(st({260, 260}), 0);  // view at (250, 250)
    h.press(st({300, 290}), 1);  // second finger on the view: offset (50, 40)
    EXPECT_EQ(drag().touchId(), 1);
    EXPECT_EQ(drag().moveOffset(), (Point{50, 40}));
    h.move(st({500, 500}), 0);  // the first finger is ignored now
    EXPECT_EQ(test_support::pos(*view), (Point{250, 250}));
    h.move(st({400, 390}), 1);
    EXPECT_EQ(test_support::pos(*view), (Point{350, 350}));
    h.release(st({500, 500}), 0);
    EXPECT_TRUE(drag().isDragging());
    h.release(st({400, 390}), 1);
    EXPECT_FALSE(drag().isDragging());
    // clang-format off
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore", "touchAfter", "moveBefore", "moveAfter",
                                                   "touchBefore", "touchAfter", "moveBefore", "moveAfter",
                                                   "stopBefore", "stopAfter"}));
    // clang-format on
}

TEST_F(DragTest, ASubstituteNamedInOnTouchBeforeIsPlacedThereAndDraggedFromThere) {
    auto proxy = box(h.stage(), 0, 0, 40, 40);
    step->touchBefore = [&](DragCtrller& c) {
        // As the steps do: a copy under the finger, shown a little above it.
        proxy->setPosition(c.touchedPt.x, c.touchedPt.y - 30);
        // Redirects the drag: the offset is now measured from the proxy, not from the pressed
        // view.
        c.movedTarget = proxy;
    };
    // In stage terms the press is at (600, 550), so the proxy goes to (600, 520) and the offset is
    // (0, 30). The proxy's parent is the stage, so the layer's scale plays no part.
    h.press(st({250, 250}));
    EXPECT_EQ(drag().moveOffset(), (Point{0, 30}));
    h.move(st({260, 270}));
    EXPECT_EQ(test_support::pos(*proxy), (Point{st({260, 270}).x, st({260, 270}).y - 30}));
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200})) << "the pressed view stays";
    h.release(st({260, 270}));
    EXPECT_EQ(drag().movedTarget, nullptr);
}

// Point and finger id are stored even when onTouchBefore refuses. onTouchAfter does not follow,
// and the finger's later move and release reach no callback.
TEST_F(DragTest, ARefusedPressStartsNothingButIsNoted) {
    step->allowTouch = false;
    h.press(st({230, 240}), 7);
    EXPECT_FALSE(drag().isDragging());
    EXPECT_EQ(drag().touchedPt, st({230, 240}));
    EXPECT_EQ(drag().touchId(), 7);
    h.move(st({330, 340}), 7);
    h.release(st({330, 340}), 7);
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200}));
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore"}));
}

TEST_F(DragTest, ARefusedMoveOrReleaseLetsTheDragGoOn) {
    h.press(st({200, 200}));
    step->allowMove = false;
    h.move(st({250, 250}));
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200}));
    // The pointer is recorded although the move was refused; only the view stays behind.
    EXPECT_EQ(drag().touchedPt, st({250, 250}));
    step->allowMove = true;
    step->allowStop = false;
    h.release(st({250, 250}));
    EXPECT_TRUE(drag().isDragging());
    // Touch input needs the finger down again for further moves.
    h.press({1800, 1000}, 5);
    h.move(st({260, 260}), 5);
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200})) << "finger 5 is not the dragging finger";
    step->allowStop = true;
    // This press grabs anew, with offset (60, 60) because the view is still at (200, 200), and
    // makes finger 0 the one whose release counts.
    h.press(st({260, 260}), 0);  // the view is pressed again by finger 0
    h.release(st({260, 260}), 0);
    EXPECT_FALSE(drag().isDragging());
}

// stop() ends the drag without running onStopBefore or onStopAfter and leaves movedTarget set,
// whereas a completed release clears it.
TEST_F(DragTest, StopKeepsTheMovedTargetForTheNextPressAReleaseDoesNot) {
    auto proxy = box(*layer, 0, 0, 10, 10);
    step->touchBefore = [&](DragCtrller& c) {
        if (!c.movedTarget) c.movedTarget = proxy;
    };
    h.press(st({200, 200}));
    EXPECT_EQ(drag().stop(), &drag());
    EXPECT_FALSE(drag().isDragging());
    EXPECT_EQ(drag().movedTarget, proxy);
    h.move(st({300, 300}));
    EXPECT_EQ(test_support::pos(*proxy), (Point{0, 0})) << "no callback or move after stop";
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore", "touchAfter"}));

    // Without the hook the proxy can only come from the kept movedTarget. It lies at (0, 0), so
    // the press gives offset (210, 210) and the move to (220, 220) puts it at (10, 10).
    step->touchBefore = nullptr;
    h.press(st({210, 210}), 1);
    h.move(st({220, 220}), 1);
    EXPECT_EQ(test_support::pos(*proxy), (Point{10, 10})) << "the same substitute is dragged after stop";
    h.release(st({220, 220}), 1);
    h.press(st({205, 205}), 2);
    EXPECT_EQ(drag().movedTarget, view) << "after a completed release the view itself";
}

TEST_F(DragTest, AnOwnerOfferingNothingGetsAPlainDragAndAGoneOwnerIsNeverCalled) {
    // The base listener refuses nothing, so the box simply follows at offset (10, 10).
    auto plainOwner = std::make_shared<game::DragCallbackListener>();
    auto other = box(h.stage(), 1200, 100);
    auto ctrl = DragCtrller::create(other, std::make_shared<DragCallback>(plainOwner));
    h.press({1210, 110});
    h.move({1260, 150});
    EXPECT_EQ(test_support::pos(*other), (Point{1250, 140}));
    h.release({1260, 150});

    // The step goes away in the middle of a drag: the adapter held it weakly.
    h.press(st({200, 200}));
    // Keeps the controller alive once the step is reset; the fixture's drag() goes through step
    // and cannot be used after that.
    auto drag = step->drag;
    std::weak_ptr<Step> gone = step;
    step.reset();
    ASSERT_TRUE(gone.expired()) << "the controller's callback must not keep its step alive";
    // With its owner gone the drag goes on as if each callback had agreed.
    h.move(st({240, 240}));
    EXPECT_EQ(test_support::pos(*view), (Point{240, 240}));
    h.release(st({240, 240}));
    EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragTest, AControllerDestroyedAndDroppedInsideOnStopAfterIsSafe) {
    int pressesOnFresh = 0;
    step->stopAfter = [&](DragCtrller& c) {
        EXPECT_EQ(c.movedTarget, view) << "movedTarget still names the moved object";
        // As steps do: end this controller and hand the next tool a fresh one.
        step->drag->destroy();
        // The assignment drops the step's reference while the old controller is still handling the
        // release, so that controller has to stay alive until the handler returns. The new one has
        // no callback and drags without asking anyone.
        step->drag = DragCtrller::create(view, nullptr);
        ++pressesOnFresh;
    };
    // Weak, so that watching the old controller does not keep it alive.
    std::weak_ptr<DragCtrller> old = step->drag;
    h.press(st({200, 200}));
    h.move(st({300, 300}));
    h.release(st({300, 300}));
    EXPECT_EQ(pressesOnFresh, 1);
    EXPECT_TRUE(old.expired()) << "the old controller is gone once its handler returned";
    // The view was left at (300, 300), so the offset is (10, 10) and the next move takes it to
    // (310, 320).
    h.press(st({310, 310}));
    h.move(st({320, 330}));
    EXPECT_EQ(test_support::pos(*view), (Point{310, 320})) << "the fresh controller drags";
    h.release(st({320, 330}));
    EXPECT_EQ(std::count(step->log.begin(), step->log.end(), "stopAfter"), 1);
}

// destroy() ends the drag without the stop callbacks, as the log shows, and lets go of the view
// and the callback.
TEST_F(DragTest, DestroyDuringADragEndsItAndLaterInputReachesNothing) {
    h.press(st({200, 200}));
    h.move(st({210, 210}));
    drag().destroy();
    drag().destroy();  // idempotent
    EXPECT_FALSE(drag().isDragging());
    EXPECT_EQ(drag().movedTarget, nullptr);
    EXPECT_EQ(drag().callback, nullptr);
    EXPECT_EQ(drag().target(), nullptr);
    EXPECT_EQ(drag().restrictCount(), 0u);
    h.move(st({300, 300}));
    h.release(st({300, 300}));
    // A new finger right on the view shows that presses no longer arrive, not merely that the old
    // drag is over.
    h.press(st({210, 210}), 1);
    h.move(st({400, 400}), 1);
    EXPECT_EQ(test_support::pos(*view), (Point{210, 210}));
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore", "touchAfter", "moveBefore", "moveAfter"}));
}

// The step still answers true after the hook, so the controller itself has to notice that it was
// destroyed during the callback and skip both onTouchAfter and the drag.
TEST_F(DragTest, DestroyInsideOnTouchBeforeStartsNoDrag) {
    step->touchBefore = [&](DragCtrller& c) { c.destroy(); };
    h.press(st({200, 200}));
    h.move(st({300, 300}));
    EXPECT_EQ(test_support::pos(*view), (Point{200, 200}));
    EXPECT_EQ(step->log, (std::vector<std::string>{"touchBefore"}));
}

}  // namespace
