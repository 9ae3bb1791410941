/*
 * Builds small trees of display objects, changes them, and checks both the resulting links and the
 * events sent along the way. Listeners write what they hear into string vectors, so comparing one
 * vector checks which events came and in what order. Listeners have to be attached before the tree
 * operation they observe, and a log is cleared between the phases of a test. The later tests look
 * at lifetime: what a child sees once its parent is destroyed, and what happens when a handler
 * removes the object it is running on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/system/Trace.hpp"

using namespace engine;

namespace {

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Records "<type>:<object>" for the stage and lifecycle events of a subtree.
struct Log {
    std::vector<std::string> lines;
    // The name is copied when watching starts, so a later rename does not show up in the lines.
    // The listeners keep a pointer to this Log, which therefore must stay in place for as long as
    // the watched objects can send these events.
    void watch(const std::shared_ptr<DisplayObject>& o) {
        for (const char* t : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
            o->addEventListener(t, [this, n = o->name(), t](Event&) { lines.push_back(std::string(t) + ":" + n); });
    }
};

}  // namespace

TEST(Container, StageEventsReachEveryDescendantInTreeOrder) {
    auto stage = std::make_shared<Stage>();
    auto a = named("a"), b = named("b"), c = named("c");
    a->addChild(b);
    b->addChild(c);
    Log log;
    for (auto& o : {a, b, c}) log.watch(o);
    stage->addChild(a);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"addedToStage:a", "addedToStage:b", "addedToStage:c"}));
    EXPECT_EQ(c->stage(), stage.get());
    log.lines.clear();
    // Still on the stage while removedFromStage is heard.
    bool onStageWhenHeard = false;
    // Reads the stage from inside the handler, because by the time removeChild returns the pointer
    // is already null.
    c->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { onStageWhenHeard = c->stage() != nullptr; });
    stage->removeChild(a);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removedFromStage:a", "removedFromStage:b", "removedFromStage:c"}));
    EXPECT_TRUE(onStageWhenHeard);
    EXPECT_EQ(c->stage(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    // Off-stage moves send no stage events.
    log.lines.clear();
    auto d = named("d");
    d->addChild(a);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Container, AddedBubblesAndMovingBetweenParentsRemovesFirst) {
    auto stage = std::make_shared<Stage>();
    auto p1 = named("p1"), p2 = named("p2"), kid = named("kid");
    stage->addChild(p1);
    stage->addChild(p2);
    std::vector<std::string> heard;
    stage->addEventListener(Event::ADDED, [&](Event& e) {
        heard.push_back("added:" + e.targetObject()->name() + "@" + e.currentTargetObject()->name());
    });
    stage->addEventListener(Event::REMOVED, [&](Event& e) { heard.push_back("removed:" + e.targetObject()->name()); });
    heard.clear();
    p1->addChild(kid);
    // No explicit removal here: addChild takes the kid out of p1 itself, and the stage hears that
    // removal before the second "added".
    p2->addChild(kid);
    EXPECT_EQ(heard, (std::vector<std::string>{"added:kid@stage", "removed:kid", "added:kid@stage"}));
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(kid->parent(), p2.get());
}

TEST(Container, IndexOperationsAndInvalidRequests) {
    system::TraceCapture trace;
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    p->addChild(a);
    p->addChild(b);
    p->addChildAt(c, 0);
    EXPECT_EQ(p->getChildAt(0), c);
    // The order so far is c, a, b. The swap gives a, c, b, moving a to index 2 gives c, b, a, and
    // adding c again gives b, a, c. The count stays at 3 throughout.
    p->swapChildren(a.get(), c.get());
    EXPECT_EQ(p->getChildIndex(a.get()), 0);
    p->setChildIndex(a.get(), 2);
    EXPECT_EQ(p->getChildAt(2), a);
    p->addChild(c);  // already a child: moves to the top
    EXPECT_EQ(p->getChildAt(2), c);
    EXPECT_EQ(p->getChildByName("b"), b);
    EXPECT_EQ(p->getChildAt(7), nullptr);

    // Each refused request returns null and leaves the list as it was, which the final count of 3
    // confirms.
    EXPECT_EQ(a->addChild(p), nullptr);  // an ancestor into its descendant
    EXPECT_EQ(p->addChild(p), nullptr);
    EXPECT_EQ(p->removeChild(named("stranger")), nullptr);
    EXPECT_EQ(p->addChildAt(named("x"), 9), nullptr);
    EXPECT_TRUE(trace.contains("cannot be added to itself"));
    EXPECT_TRUE(trace.contains("is not a child of 'p'"));
    EXPECT_EQ(p->numChildren(), 3);
}

TEST(Container, DestroyedParentLeavesNoDanglingBackPointer) {
    auto kid = named("kid");
    {
        // The parent has no owner besides this scope, while the kid lives on outside it, so the
        // closing brace destroys p and must clear the kid's back pointer.
        auto p = named("p");
        p->addChild(kid);
        EXPECT_EQ(kid->parent(), p.get());
    }
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(kid->stage(), nullptr);
}

TEST(Container, RemovingItselfFromItsOwnHandlerIsSafe) {
    auto stage = std::make_shared<Stage>();
    auto holder = named("holder");
    stage->addChild(holder);
    {
        auto kid = named("kid");
        holder->addChild(kid);
        // The only owner is the parent: removal drops the last reference while
        // the handler runs.
        kid->addEventListener("poke", [raw = kid.get()](Event&) { raw->removeFromParent(); });
        // A second listener gives the dispatch work to do after the first one has dropped the kid.
        // The first captures a raw pointer because a shared one, stored in the kid's own listener,
        // would keep the kid alive and weak would not expire.
        kid->addEventListener("poke", [](Event&) {});
    }
    auto weak = std::weak_ptr<DisplayObject>(holder->getChildAt(0));
    holder->getChildAt(0)->dispatchEvent(Event("poke"));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(holder->numChildren(), 0);
}

TEST(Container, RemovedAgainFromItsRemovedFromStageHandlerIsRemovedOnce) {
    auto stage = std::make_shared<Stage>();
    auto kid = named("kid");
    stage->addChild(kid);
    int removedEvents = 0;
    kid->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        ++removedEvents;
        // Runs while the outer removeChild is still in progress. The nested removal must not send
        // the event again, or the count would pass 1.
        kid->removeFromParent();
    });
    stage->removeChild(kid);
    EXPECT_EQ(removedEvents, 1);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(kid->parent(), nullptr);
}
