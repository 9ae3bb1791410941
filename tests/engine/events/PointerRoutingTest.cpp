/*
 * Feeds pointer input to a Stage and checks which display object it reaches and which events come
 * out of it. Each test builds its own Scene, whose two overlapping boxes decide whether a point
 * falls on "high", "low" or the bare stage. The Routing tests ask hitTarget directly; the Pointer
 * tests go through the mouse and touch calls, and many compare the log filled by the listeners of
 * Scene::record. The stage remembers the input mode, what was pressed and what the pointer is
 * over, so the order of calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/events/PointerEvent.hpp"

using namespace engine;

namespace {

// The rectangle is drawn from the local origin, so x and y are the box's top left corner in its
// parent. At scale 1 a stage point minus that position is the local point.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w = 100, double h = 100) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

// Turns a hit into text, so that a failed expectation prints a readable name and a null hit
// compares as "null" instead of being dereferenced.
std::string nameOf(const std::shared_ptr<DisplayObject>& o) { return o ? o->name() : "null"; }

// A stage with two overlapping boxes, "low" below "high", overlapping on 50..100.
struct Scene {
    // Large enough that points such as (500, 500) and (900, 900) are on the stage but clear of
    // both boxes.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1000, 1000);
    std::shared_ptr<Sprite> low = box("low", 0, 0);
    std::shared_ptr<Sprite> high = box("high", 50, 0);
    std::vector<std::string> log;
    // The order decides the depth: the child added last lies on top. low covers x 0..100 and high
    // covers 50..150.
    Scene() {
        stage->addChild(low);
        stage->addChild(high);
    }
    // Logs the object that listens, not the event's target, so one press on high gives
    // "high:mouseDown" and then "stage:mouseDown". The name is copied, but this and the type
    // string are held as bare pointers: the Scene must stay where it is, and the strings must live
    // as long as the listeners.
    void record(const std::shared_ptr<DisplayObject>& o, std::initializer_list<const char*> types) {
        for (const char* t : types)
            o->addEventListener(t, [this, n = o->name(), t](Event& e) {
                // The cast is unchecked, so record may only be given types that are dispatched as
                // pointer events.
                auto& p = static_cast<PointerEvent&>(e);
                std::string s = n + ":" + t;
                if (p.isTouch()) s += "#" + std::to_string(p.pointId());
                log.push_back(s);
            });
    }
};

}  // namespace

TEST(Routing, TopmostVisibleInputAcceptingObject) {
    Scene s;
    EXPECT_EQ(nameOf(s.stage->hitTarget({75, 50})), "high");
    EXPECT_EQ(nameOf(s.stage->hitTarget({25, 50})), "low");
    EXPECT_EQ(nameOf(s.stage->hitTarget({500, 500})), "stage");
    s.high->setVisible(false);
    EXPECT_EQ(nameOf(s.stage->hitTarget({75, 50})), "low");
    s.high->setVisible(true);
    // Scaled to zero width, the box covers no area and its matrix has no inverse, so no stage
    // point can be mapped into it.
    s.high->setScaleX(0);
    EXPECT_EQ(nameOf(s.stage->hitTarget({75, 50})), "low");
    s.high->setScaleX(1);
    s.high->setMouseEnabled(false);  // its own drawing lets the point through
    EXPECT_EQ(nameOf(s.stage->hitTarget({75, 50})), "low");
}

// The label covers only the upper half of the 40 by 40 face. (310, 310) therefore lies on both,
// with the label in front, while (320, 330) lies on the face alone.
TEST(Routing, MouseChildrenAndShapesAndDisabledContainers) {
    Scene s;
    auto button = std::make_shared<Sprite>();
    button->setName("button");
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(0);
    face->graphics().drawRect(0, 0, 40, 40);
    face->graphics().endFill();
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setBoxSize(40, 20);
    button->addChild(face);
    button->addChild(label);
    button->setPosition(300, 300);
    s.stage->addChild(button);
    // A shape is never a target: its parent takes the hit.
    EXPECT_EQ(nameOf(s.stage->hitTarget({320, 330})), "button");
    EXPECT_EQ(nameOf(s.stage->hitTarget({310, 310})), "label");
    button->setMouseChildren(false);
    EXPECT_EQ(nameOf(s.stage->hitTarget({310, 310})), "button");
    // Neither itself nor its children: the point goes through to the stage.
    button->setMouseEnabled(false);
    EXPECT_EQ(nameOf(s.stage->hitTarget({310, 310})), "stage");
    // A disabled container whose child is enabled: the child still counts.
    button->setMouseChildren(true);
    EXPECT_EQ(nameOf(s.stage->hitTarget({310, 310})), "label");
    // Here the face is hit, but a shape hands the hit to its parent, and the button is still
    // disabled.
    EXPECT_EQ(nameOf(s.stage->hitTarget({320, 330})), "stage");
}

TEST(Routing, MaskAndScrollRectClipHits) {
    Scene s;
    auto m = std::make_shared<Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawRect(50, 0, 10, 10);
    m->graphics().endFill();
    // The mask has no parent, so its 50..60 is read as stage coordinates. Read in high's own
    // coordinates it would lie at 100..110 on the stage, and the hit at (55, 5) would miss.
    s.high->mask = m;
    EXPECT_EQ(nameOf(s.stage->hitTarget({55, 5})), "high");
    EXPECT_EQ(nameOf(s.stage->hitTarget({75, 50})), "low");
    s.high->mask.reset();
    // The rectangle is in high's own coordinates: 0..20 there is 50..70 on the stage, which takes
    // in (60, 10) but not (90, 50).
    s.high->scrollRect = Rect{0, 0, 20, 20};
    EXPECT_EQ(nameOf(s.stage->hitTarget({60, 10})), "high");
    EXPECT_EQ(nameOf(s.stage->hitTarget({90, 50})), "low");
}

// A click needs the same object under press and release, not the same point: (75, 50) and (80, 60)
// are both on high. It comes after the mouseUp and bubbles too.
TEST(Pointer, MouseEventsBubbleToTheStageAndClickPairsPressWithRelease) {
    Scene s;
    s.record(s.high, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    // low also lies under (75, 50), yet it stays silent for the first press: events climb to
    // parents, not to siblings further down.
    s.record(s.low, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    s.record(s.stage, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    s.stage->mouseDown({75, 50});
    s.stage->mouseUp({80, 60});
    EXPECT_EQ(s.log, (std::vector<std::string>{"high:mouseDown", "stage:mouseDown", "high:mouseUp", "stage:mouseUp",
                                               "high:click", "stage:click"}));
    // Press on one, release on another: no click anywhere.
    s.log.clear();
    s.stage->mouseDown({75, 50});
    s.stage->mouseUp({10, 50});
    EXPECT_EQ(s.log, (std::vector<std::string>{"high:mouseDown", "stage:mouseDown", "low:mouseUp", "stage:mouseUp"}));
    // Stage listeners hear moves and releases where nothing else is.
    s.log.clear();
    s.stage->mouseMove({900, 900});
    EXPECT_EQ(s.log, (std::vector<std::string>{"stage:mouseMove"}));
}

// With high at x 50 and scale 2, stage point (70, 40) becomes ((70 - 50) / 2, 40 / 2) = (10, 20),
// while stageX keeps the 70.
TEST(Pointer, LocalCoordinatesAreTheTargets) {
    Scene s;
    Point local{}, stagePt{};
    s.high->setScale(2);
    s.high->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        local = {m.localX, m.localY};
        stagePt = {m.stageX, m.stageY};
    });
    s.stage->mouseDown({70, 40});
    EXPECT_DOUBLE_EQ(local.x, 10);
    EXPECT_DOUBLE_EQ(local.y, 20);
    EXPECT_DOUBLE_EQ(stagePt.x, 70);
}

TEST(Pointer, TouchIdsAreKeptPerFingerAndTapPairsPerFinger) {
    Scene s;
    s.stage->setInputMode(InputMode::Touch);
    s.record(s.high, {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP});
    s.record(s.low, {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP});
    s.stage->touchBegin(3, {75, 50});  // high
    s.stage->touchBegin(9, {10, 50});  // low
    s.stage->touchMove(9, {20, 50});
    s.stage->touchEnd(3, {10, 50});  // finger 3 ends on low: no tap
    s.stage->touchEnd(9, {20, 50});  // finger 9 ends where it began: tap
    EXPECT_EQ(s.log, (std::vector<std::string>{"high:touchBegin#3", "low:touchBegin#9", "low:touchMove#9", "low:touchEnd#3",
                                               "low:touchEnd#9", "low:touchTap#9"}));
    // A move of a finger that is not down is not an event.
    s.log.clear();
    // low lies at this point and listens for TOUCH_MOVE, so an empty log shows that the move was
    // dropped, not that nobody was listening.
    s.stage->touchMove(3, {10, 50});
    EXPECT_TRUE(s.log.empty());
}

TEST(Pointer, PrimaryFlagAndMouseModeFollowsTheFirstFingerOnly) {
    Scene s;
    std::vector<bool> primary;
    s.stage->setInputMode(InputMode::Touch);
    s.low->addEventListener(TouchEvent::TOUCH_BEGIN,
                            [&](Event& e) { primary.push_back(static_cast<TouchEvent&>(e).isPrimaryTouchPoint); });
    s.stage->touchBegin(1, {10, 10});
    s.stage->touchBegin(2, {10, 10});
    EXPECT_EQ(primary, (std::vector<bool>{true, false}));
    // Both fingers are lifted before the mode changes, so the mouse half starts with none down.
    s.stage->touchEnd(1, {10, 10});
    s.stage->touchEnd(2, {10, 10});

    s.stage->setInputMode(InputMode::Mouse);
    s.record(s.low, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    s.stage->touchBegin(5, {10, 10});
    s.stage->touchBegin(6, {20, 10});  // a second finger: ignored in mouse mode
    // Finger 6 lifts while finger 5 is still down. An up or click caused by it would show as an
    // extra entry in the log.
    s.stage->touchEnd(6, {20, 10});
    s.stage->touchEnd(5, {10, 10});
    EXPECT_EQ(s.log, (std::vector<std::string>{"low:mouseDown", "low:mouseUp", "low:click"}));
}

// The mouse plays a finger with id 0. The release gives no touchEnd entry because that type is not
// recorded here.
TEST(Pointer, MouseInTouchModeIsTouchPointZero) {
    Scene s;
    s.stage->setInputMode(InputMode::Touch);
    s.record(s.low, {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_TAP});
    s.stage->mouseMove({10, 10});  // hovering is not a touch
    s.stage->mouseDown({10, 10});
    s.stage->mouseUp({10, 10});
    EXPECT_EQ(s.log, (std::vector<std::string>{"low:touchBegin#0", "low:touchTap#0"}));
}

// Entering goes from the outside in, low before kid. An ancestor shared by the old and the new
// target hears nothing, so going from kid to low logs only kid's rollOut.
TEST(Pointer, RollOverAndOutAlongTheAncestorChain) {
    Scene s;
    auto kid = box("kid", 0, 0, 20, 20);
    s.low->addChild(kid);
    s.record(s.low, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    s.record(kid, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    s.record(s.high, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    s.stage->mouseMove({10, 10});   // into kid (and low)
    s.stage->mouseMove({30, 30});   // out of kid, still in low
    // This point is inside low as well, but high is on top and is not low's child, so low is left.
    s.stage->mouseMove({75, 30});   // into high, out of low
    s.stage->mouseMove({900, 900}); // out of everything
    EXPECT_EQ(s.log, (std::vector<std::string>{"low:rollOver", "kid:rollOver", "kid:rollOut", "low:rollOut",
                                               "high:rollOver", "high:rollOut"}));
}

TEST(Pointer, TargetRemovedAndDestroyedInItsOwnPressHandler) {
    Scene s;
    std::weak_ptr<Sprite> weak = s.high;
    int stageHeard = 0;
    s.stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++stageHeard; });
    // The stage and s.high are the two owners, and both let go here. The listener reaches the box
    // through s by reference; a captured shared_ptr would keep it alive and weak would never
    // expire.
    s.high->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
        s.high->removeFromParent();
        s.high.reset();
    });
    s.stage->mouseDown({75, 50});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stageHeard, 1);  // the bubbling path was fixed at dispatch
    s.stage->mouseUp({75, 50});  // the pressed object is gone: no click, no crash
}

// Here s.high still owns the box, so the click is withheld from a living object that is merely off
// the stage.
TEST(Pointer, RemovedPressTargetGetsNoClick) {
    Scene s;
    int clicks = 0;
    s.high->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    s.stage->mouseDown({75, 50});
    s.stage->removeChild(s.high);
    s.stage->mouseUp({75, 50});
    EXPECT_EQ(clicks, 0);
}

TEST(Pointer, PositionFollowsTheLatestRoutedInput) {
    Scene s;
    EXPECT_EQ(s.stage->pointerPosition(), (Point{0, 0}));
    s.stage->mouseMove({12, 34});
    EXPECT_EQ(s.stage->pointerPosition(), (Point{12, 34}));
    s.stage->setInputMode(InputMode::Touch);
    // The finger has to go down first, as a move counts only for a finger that is down.
    s.stage->touchBegin(2, {50, 60});
    s.stage->touchMove(2, {70, 80});
    EXPECT_EQ(s.stage->pointerPosition(), (Point{70, 80}));
}
