/*
 * Exercises event delivery: adding and removing listeners, the order they run in, how long they
 * live, and how events bubble through the display tree. Handlers append to a log or counter owned
 * by the test, which is compared after each dispatch. Many cases change something while a dispatch
 * is running, by removing a listener, adding one, destroying the dispatcher or sending the event
 * on. Others let a receiver or subscription end first and then check that nothing more is heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/system/Trace.hpp"

using namespace engine;

namespace {

// Stands for an object that listens with its member functions. Deriving from
// enable_shared_from_this lets a test ask it for a weak pointer to itself, which is empty until a
// shared_ptr owns the object.
struct Receiver : std::enable_shared_from_this<Receiver> {
    // A shared receiver that writes to `log` under `name`.
    static std::shared_ptr<Receiver> make(std::vector<std::string>& log, std::string name) {
        auto r = std::make_shared<Receiver>();
        r->log = &log;
        r->name = std::move(name);
        return r;
    }

    // Not owned: the test's vector must outlive the calls. It is null unless the receiver came
    // from make, so a handler on a bare instance would write through null.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onPoke(Event& e) { log->push_back(name + ":" + e.type()); }
    // The position is cut to a whole number to keep the log text simple.
    void onMouse(MouseEvent& e) { log->push_back(name + ":mouse@" + std::to_string(int(e.stageX))); }
};

}  // namespace

TEST(Dispatcher, MemberPairIsAddedOnceAndRemovedByThePair) {
    std::vector<std::string> log;
    auto r = Receiver::make(log, "r");
    EventDispatcher d;
    d.addEventListener("poke", &Receiver::onPoke, r);
    // Same type, method and receiver as the line above, so it adds nothing: one dispatch gives one
    // line, and one removal is enough. The second removal then finds nothing and returns false.
    d.addEventListener("poke", &Receiver::onPoke, r);
    EXPECT_TRUE(d.hasEventListener("poke", &Receiver::onPoke, r.get()));
    d.dispatchEvent(Event("poke"));
    EXPECT_EQ(log, (std::vector<std::string>{"r:poke"}));
    EXPECT_TRUE(d.removeEventListener("poke", &Receiver::onPoke, r.get()));
    EXPECT_FALSE(d.removeEventListener("poke", &Receiver::onPoke, r.get()));
    d.dispatchEvent(Event("poke"));
    EXPECT_EQ(log.size(), 1u);
}

TEST(Dispatcher, ListenerWhoseReceiverIsGoneIsNeverCalled) {
    std::vector<std::string> log;
    EventDispatcher d;
    {
        auto r = Receiver::make(log, "gone");
        d.addEventListener("poke", &Receiver::onPoke, r);
        // The raw pointer is usable only because the weak pointer beside it is checked before the
        // call. Once r is gone both kinds of listener are skipped, and hasEventListener no longer
        // counts them.
        d.addEventListener("poke", std::weak_ptr<const void>(r), [raw = r.get()](Event& e) { raw->onPoke(e); });
    }
    d.dispatchEvent(Event("poke"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(d.hasEventListener("poke"));
}

TEST(Dispatcher, ReceiverThatIsNotSharedYetIsRefusedLoudly) {
    system::TraceCapture trace;
    EventDispatcher d;
    Receiver onStack;  // as inside a constructor: weak_from_this() is empty
    // An empty weak pointer could never be told apart from a dead receiver later, so the listener
    // is refused at once and the reason is traced.
    d.addEventListener("poke", &Receiver::onPoke, onStack.weak_from_this());
    EXPECT_FALSE(d.hasEventListener("poke"));
    EXPECT_TRUE(trace.contains("not yet shared"));
}

TEST(Dispatcher, PriorityThenOrderAndRemovalDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference and reads it only
    // during dispatch, after the real id has been assigned.
    ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        log.push_back("first");
        // A removal takes effect within the running dispatch, so "second" is never heard. An
        // addition waits for the next one: the second dispatch logs a single "added during", from
        // the listener added in the first.
        d.removeEventListener("e", second);
        d.addEventListener("e", [&](Event&) { log.push_back("added during"); });
    });
    second = d.addEventListener("e", [&](Event&) { log.push_back("second"); });
    // Registered last but run first, since a higher priority goes ahead of the default. Equal
    // priorities keep the order in which they were added.
    d.addEventListener("e", [&](Event&) { log.push_back("urgent"); }, 10);
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(log, (std::vector<std::string>{"urgent", "first"}));
    log.clear();
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(log, (std::vector<std::string>{"urgent", "first", "added during"}));
}

TEST(Dispatcher, TypedMemberHandlerSkipsOtherKinds) {
    std::vector<std::string> log;
    auto r = Receiver::make(log, "r");
    EventDispatcher d;
    d.addEventListener(MouseEvent::CLICK, &Receiver::onMouse, r);
    // The type string matches but the object is a plain Event, so the MouseEvent handler is passed
    // over. Only the next dispatch, with stageX 7, is logged.
    d.dispatchEvent(Event(MouseEvent::CLICK));
    d.dispatchEvent(MouseEvent(MouseEvent::CLICK, false, 7, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"r:mouse@7"}));
}

TEST(Dispatcher, ConnectionEndsTheSubscriptionAndMayOutliveTheDispatcher) {
    int calls = 0;
    Connection kept;
    {
        auto d = std::make_shared<EventDispatcher>();
        {
            // The subscription lasts as long as this object. The closing brace ends it, so the
            // dispatch after the block adds nothing and the count stays at 1.
            Connection c = d->listen("e", [&](Event&) { ++calls; });
            d->dispatchEvent(Event("e"));
        }
        d->dispatchEvent(Event("e"));
        kept = d->listen("e", [&](Event&) { ++calls; });
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    // Resetting after the dispatcher has been destroyed must be harmless, so a connection can be
    // stored without tracking which of the two goes first.
    kept.reset();
    EXPECT_EQ(calls, 1);
}

TEST(Dispatcher, DestroyingTheDispatcherInsideItsOwnHandlerIsSafe) {
    auto d = std::make_shared<EventDispatcher>();
    int later = 0;
    d->addEventListener("e", [&](Event&) { d.reset(); });
    d->addEventListener("e", [&](Event&) { ++later; });
    // A non-owning pointer for the call, as d itself is emptied by the first handler. That handler
    // drops the last outside reference, yet the second one must still run.
    auto* raw = d.get();
    raw->dispatchEvent(Event("e"));
    EXPECT_EQ(d, nullptr);
    // The rest of that dispatch still ran on the live snapshot; nothing was freed early.
    EXPECT_EQ(later, 1);
}

TEST(Dispatcher, BroadcastReachesListenersOnAndOffTheStageButNotTheDead) {
    std::vector<std::string> log;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("a"); });
    b->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        log.push_back("b");
        // The broadcast sets the target anew for each object, although one event is sent to all of
        // them.
        EXPECT_EQ(e.target(), b.get());
    });
    auto dying = std::make_shared<Sprite>();
    dying->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("dying"); });
    // a's handler drops b's neighbour: the broadcast skips it.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { dying.reset(); });
    {
        Event e(Event::ENTER_FRAME);
        EventDispatcher::broadcastEvent(e);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // With a's listeners removed, b destroyed and the third sprite already gone, the broadcast
    // list for this type must be empty. Dead objects may not linger in the count.
    a->removeEventListeners(Event::ENTER_FRAME);
    b.reset();
    EXPECT_EQ(EventDispatcher::broadcastListenerCount(Event::ENTER_FRAME), 0u);
}

// Bubbling: target first, then each ancestor up to the stage.
TEST(Bubbling, OrderPhasesAndStopping) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->setName("outer");
    inner->setName("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    std::vector<std::string> log;
    auto rec = [&](const char* who) {
        // The name is captured by value because it is a parameter of rec, which has returned long
        // before the listener runs. The log belongs to the test and can be held by reference.
        return [&log, who](Event& e) {
            log.push_back(std::string(who) + (e.eventPhase() == EventPhase::AtTarget ? "@target" : "@bubble"));
            EXPECT_EQ(e.targetObject()->name(), "inner");
        };
    };
    inner->addEventListener("go", rec("inner"));
    outer->addEventListener("go", rec("outer"));
    stage->addEventListener("go", rec("stage"));
    inner->dispatchEvent(Event("go", true));
    EXPECT_EQ(log, (std::vector<std::string>{"inner@target", "outer@bubble", "stage@bubble"}));

    log.clear();
    inner->dispatchEvent(Event("go", false));
    EXPECT_EQ(log, (std::vector<std::string>{"inner@target"}));

    // stopPropagation: the rest of outer's listeners run, the stage hears nothing.
    log.clear();
    // Priority 5 puts this ahead of outer's recorder. The recorder still writes its line, which
    // shows that only the step to the next ancestor was cut off.
    outer->addEventListener("go", [](Event& e) { e.stopPropagation(); }, 5);
    inner->dispatchEvent(Event("go", true));
    EXPECT_EQ(log, (std::vector<std::string>{"inner@target", "outer@bubble"}));

    // stopImmediatePropagation: not even the next listener of the same object.
    log.clear();
    // Also runs before its object's recorder, but here the recorder is skipped too, and with it
    // outer and the stage, so the log stays empty.
    inner->addEventListener("go", [](Event& e) { e.stopImmediatePropagation(); }, 5);
    inner->dispatchEvent(Event("go", true));
    EXPECT_TRUE(log.empty());
}

TEST(Bubbling, RedispatchFromInsideAHandlerTravelsAsACopy) {
    auto stage = std::make_shared<Stage>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    stage->addChild(a);
    stage->addChild(b);
    std::vector<EventDispatcher*> targets;
    b->addEventListener("relay", [&](Event& e) { targets.push_back(e.target()); });
    a->addEventListener("relay", [&](Event& e) {
        targets.push_back(e.target());
        // The event is still being delivered to a when it is passed on. Sending a copy lets b
        // appear as the target there while a's event keeps its own, so the targets read a, then b.
        b->dispatchEvent(e);
        EXPECT_EQ(e.target(), a.get());  // the original is untouched
    });
    a->dispatchEvent(Event("relay"));
    EXPECT_EQ(targets, (std::vector<EventDispatcher*>{a.get(), b.get()}));
}
