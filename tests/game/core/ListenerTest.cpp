/*
 * Exercises the listener registry with small probes: who is called, in what order, and what
 * happens when a callback changes the registry during the walk. A test registers probes under a
 * type name, fires a broadcast and compares the logged names with the expected calls. Three rules
 * run through the cases: lower priority numbers go first, a removal marks the entry and leaves the
 * sweeping to the end of a broadcast, and the registry does not keep receivers alive between
 * broadcasts. Tests must therefore hold their probes themselves. Registry and log are new for each
 * test, as gtest builds a fresh fixture object.
 */
#include "game/core/Listener.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Payload {
    int value = 0;
};

using Registry = game::Listener<Payload>;

// A receiver that logs its calls and runs an optional action inside them.
struct Probe {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(Probe&)> action;
    // Addresses, not copies. They serve to compare identity, and may be read through only while
    // the payload they point to still exists.
    std::vector<const Payload*> seen;

    // The name is logged before the action runs, so the log shows the call even if the action
    // renames or releases the probe.
    void on(const Payload& p) {
        log->push_back(name);
        seen.push_back(&p);
        if (action) action(*this);
    }
    // The star tells this callback from `on` in the log when both belong to the same probe.
    void other(const Payload&) { log->push_back(name + "*"); }
};

struct ListenerFixture : ::testing::Test {
    Registry reg;
    std::vector<std::string> log;

    std::shared_ptr<Probe> probe(const std::string& name) {
        auto p = std::make_shared<Probe>();
        p->name = name;
        p->log = &log;
        return p;
    }
    // The default of 5 is the reference point for the cases below: 1 sorts in front of such an
    // entry, 9 behind it.
    void add(const std::shared_ptr<Probe>& p, int priority = 5) { reg.addListener("T", &Probe::on, p, priority); }
    void remove(const std::shared_ptr<Probe>& p) { reg.removeListener("T", &Probe::on, p); }
    // Clearing first makes the result the calls of this one broadcast, so two fires in a row can
    // be compared separately.
    std::vector<std::string> fire() {
        log.clear();
        reg.broadcast("T");
        return log;
    }
};

using Calls = std::vector<std::string>;

TEST_F(ListenerFixture, OrderByPriorityThenInsertion) {
    auto a = probe("a"), b = probe("b"), c = probe("c"), d = probe("d");
    add(a, 5);
    add(b, 10);
    add(c, 1);
    add(d, 5);
    // Priorities 1, 5, 5, 10 in rising order. a and d tie at 5, and a was added first.
    EXPECT_EQ(fire(), (Calls{"c", "a", "d", "b"}));
}

TEST_F(ListenerFixture, IdentityIsCallbackAndReceiver) {
    auto a = probe("a"), b = probe("b");
    add(a);
    add(a);      // same pair: ignored
    add(a, 1);   // same pair at another priority: still ignored
    add(b);      // same method, other receiver
    reg.addListener("T", &Probe::other, a);  // other method, same receiver
    EXPECT_EQ(fire(), (Calls{"a", "b", "a*"}));
    EXPECT_EQ(reg.entryCount("T"), 3u);
}

TEST_F(ListenerFixture, RemoveAndReAddBeforeBroadcastKeepsOldPlace) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    add(a);
    add(b);
    add(c);
    remove(a);
    add(a);  // revived in front of b, not appended
    EXPECT_EQ(fire(), (Calls{"a", "b", "c"}));
    remove(b);
    // The removed entry can still be found, with its mark set, because no broadcast has run since
    // the removal.
    EXPECT_EQ(reg.findListener("T", &Probe::on, b)->marked, true);
    EXPECT_EQ(fire(), (Calls{"a", "c"}));
    EXPECT_FALSE(reg.findListener("T", &Probe::on, b).has_value());  // swept at the end
    add(b);  // a new entry now: appended
    EXPECT_EQ(fire(), (Calls{"a", "c", "b"}));
}

TEST_F(ListenerFixture, MarkedEntryStaysUntilTheEndOfTheNextBroadcast) {
    auto a = probe("a"), b = probe("b");
    add(a);
    add(b);
    remove(a);
    // The count includes marked entries, so it drops from 2 to 1 only after the broadcast.
    EXPECT_EQ(reg.entryCount("T"), 2u);
    EXPECT_EQ(fire(), (Calls{"b"}));
    EXPECT_EQ(reg.entryCount("T"), 1u);
}

// Changes made by callbacks during a broadcast, as a table: who is registered
// (name, priority), what the first caller does, and the calls of two broadcasts.
struct DuringCase {
    const char* name;
    std::function<void(ListenerFixture&, std::vector<std::shared_ptr<Probe>>&)> setup;
    Calls first;
    Calls second;
};

class ListenerDuringBroadcast : public ListenerFixture, public ::testing::WithParamInterface<DuringCase> {};

TEST_P(ListenerDuringBroadcast, FollowsTheWalk) {
    std::vector<std::shared_ptr<Probe>> keep;
    // The setup's own pointers end when it returns. Without `keep` the probes would be gone before
    // the first fire, and both broadcasts would call nobody.
    GetParam().setup(*this, keep);
    EXPECT_EQ(fire(), GetParam().first);
    EXPECT_EQ(fire(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerDuringBroadcast,
    ::testing::Values(
        DuringCase{"SelfRemoval",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), b = f.probe("b");
                       // Captured weakly because the action is stored inside a itself. A shared
                       // pointer here would make a own itself and never be freed.
                       a->action = [&f, a = std::weak_ptr<Probe>(a)](Probe&) { f.remove(a.lock()); };
                       f.add(a);
                       f.add(b);
                       keep = {a, b};
                   },
                   {"a", "b"}, {"b"}},
        DuringCase{"RemovesALaterOneBeforeItsTurn",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), b = f.probe("b"), c = f.probe("c");
                       // a runs first and marks b while the walk has yet to reach it, so b is
                       // passed over even in the first broadcast.
                       a->action = [&f, b = std::weak_ptr<Probe>(b)](Probe&) { f.remove(b.lock()); };
                       f.add(a);
                       f.add(b);
                       f.add(c);
                       keep = {a, b, c};
                   },
                   {"a", "c"}, {"a", "c"}},
        DuringCase{"RemovesAnEarlierOneWithoutShiftingTheWalk",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), b = f.probe("b"), c = f.probe("c");
                       // a's entry must stay in the list, marked, until the walk ends. Erasing it
                       // at once would move c into b's position, and a walk by index would then
                       // step over c.
                       b->action = [&f, a = std::weak_ptr<Probe>(a)](Probe&) { f.remove(a.lock()); };
                       f.add(a);
                       f.add(b);
                       f.add(c);
                       keep = {a, b, c};
                   },
                   {"a", "b", "c"}, {"b", "c"}},
        DuringCase{"AddSamePriorityIsCalledInTheSameBroadcast",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), n = f.probe("n");
                       // n goes in behind a at the same priority, still ahead of the walk. The
                       // second broadcast runs this add again, which is ignored because the pair
                       // is already registered.
                       a->action = [&f, n = std::weak_ptr<Probe>(n)](Probe&) { f.add(n.lock(), 5); };
                       f.add(a);
                       keep = {a, n};
                   },
                   {"a", "n"}, {"a", "n"}},
        DuringCase{"AddLaterPriorityIsCalledInTheSameBroadcast",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), n = f.probe("n");
                       a->action = [&f, n = std::weak_ptr<Probe>(n)](Probe&) { f.add(n.lock(), 9); };
                       f.add(a);
                       keep = {a, n};
                   },
                   {"a", "n"}, {"a", "n"}},
        DuringCase{"AddEarlierPriorityWaitsForTheNextBroadcast",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), n = f.probe("n");
                       // Priority 1 puts n in front of a, at a place the walk has already passed.
                       // It is therefore missing from the first broadcast and leads the second.
                       a->action = [&f, n = std::weak_ptr<Probe>(n)](Probe&) { f.add(n.lock(), 1); };
                       f.add(a);
                       keep = {a, n};
                   },
                   {"a"}, {"n", "a"}},
        DuringCase{"RemoveThenReAddOneselfDuringTheBroadcastKeepsTheEntry",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), b = f.probe("b");
                       // The removal marks the entry and the add revives it in place. A fresh
                       // entry appended instead would be reached by the same walk and give a, b,
                       // a.
                       a->action = [&f, a = std::weak_ptr<Probe>(a)](Probe&) {
                           f.remove(a.lock());
                           f.add(a.lock());
                       };
                       f.add(a);
                       f.add(b);
                       keep = {a, b};
                   },
                   {"a", "b"}, {"a", "b"}},
        DuringCase{"ReceiverReleasedByAnEarlierCallbackIsNotCalled",
                   [](ListenerFixture& f, auto& keep) {
                       auto a = f.probe("a"), b = f.probe("b"), c = f.probe("c");
                       f.add(a);
                       f.add(b);
                       f.add(c);
                       // a drops the only owner of b.
                       a->action = [&keep](Probe&) { keep[1].reset(); };
                       // Once the setup's locals are gone, `keep` holds the sole owners, so
                       // resetting `keep[1]` from a's action really ends b. In the second
                       // broadcast that slot is already null and the reset does nothing.
                       keep = {a, b, c};
                   },
                   {"a", "c"}, {"a", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListenerFixture, PayloadSharedWhenGivenFreshOtherwise) {
    auto a = probe("a"), b = probe("b");
    add(a);
    add(b);
    Payload data{7};
    reg.broadcast("T", data);
    ASSERT_EQ(a->seen.size(), 1u);
    EXPECT_EQ(a->seen[0], &data);
    EXPECT_EQ(b->seen[0], &data);

    // Without data each callback receives its own default object: one that a
    // callback changed is never what the next one sees.
    Payload* firstSeen = nullptr;
    auto c = probe("c");
    std::vector<int> values;
    reg.addListener("U", &Probe::on, c);
    auto d = probe("d");
    reg.addListener("U", &Probe::on, d);
    c->action = [&](Probe& self) {
        firstSeen = const_cast<Payload*>(self.seen.back());
        firstSeen->value = 99;
    };
    // d follows c at equal priority, so c has already written 99 into its own payload when d reads
    // 0. The value is read inside the call, while the payload is sure to exist.
    d->action = [&](Probe& self) { values.push_back(self.seen.back()->value); };
    reg.broadcast("U");
    EXPECT_EQ(values, std::vector<int>{0});
}

TEST_F(ListenerFixture, GoneReceiverIsNeverCalledAndIsSwept) {
    auto a = probe("a"), b = probe("b");
    add(a);
    add(b);
    // Drops the sole owner without calling removeListener. The registry has to notice the expired
    // receiver by itself.
    a.reset();
    EXPECT_EQ(fire(), (Calls{"b"}));
    EXPECT_EQ(reg.entryCount("T"), 1u);
}

TEST_F(ListenerFixture, ReceiverMayReleaseItselfInsideItsCall) {
    // The extra level of pointer lets the action drop the probe's owner from within. Until then
    // probe, action and holder own one another in a ring, which the reset inside the action
    // breaks.
    auto holder = std::make_shared<std::shared_ptr<Probe>>(probe("a"));
    (*holder)->action = [holder](Probe& self) {
        holder->reset();         // the last outside owner goes
        self.name = "still-alive";  // the registry keeps it alive until the call returns
    };
    add(*holder);
    auto after = probe("b");
    add(after);
    EXPECT_EQ(fire(), (Calls{"a", "b"}));
    EXPECT_EQ(fire(), (Calls{"b"}));
    (*holder) = nullptr;
}

TEST_F(ListenerFixture, FunctionObjectsAreNamedByTheirKey) {
    auto r = probe("r");
    // Both keys hold 0 on purpose: the registry goes by their addresses, not their values. Being
    // static, the addresses stay valid and distinct for the whole test.
    static const int keyA = 0, keyB = 0;
    int calls = 0;
    auto fn = [&calls](Probe&, const Payload&) { ++calls; };
    reg.addListener("T", &keyA, r, fn);
    reg.addListener("T", &keyA, r, fn);  // same (key, receiver): ignored
    reg.addListener("T", &keyB, r, fn);
    reg.broadcast("T");
    EXPECT_EQ(calls, 2);
    reg.removeListener("T", &keyA, r);
    reg.broadcast("T");
    // Two calls from the first broadcast plus one from the keyB entry, which the removal under
    // keyA leaves alone.
    EXPECT_EQ(calls, 3);
}

TEST_F(ListenerFixture, NothingHappensForUnknownTypesOrPairs) {
    auto a = probe("a");
    reg.broadcast("none");
    remove(a);  // not registered
    EXPECT_FALSE(reg.findListener("T", &Probe::on, a).has_value());
    add(a);
    reg.removeListener("T", &Probe::other, a);  // other callback of the same receiver
    EXPECT_EQ(fire(), (Calls{"a"}));
}

TEST_F(ListenerFixture, NestedBroadcastOfTheSameTypeDoesNotShiftTheOuterWalk) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    // The inner broadcast calls b again. Without this flag b would start another broadcast each
    // time and never return.
    bool nested = false;
    add(a);
    add(b);
    add(c);
    b->action = [&](Probe&) {
        if (nested) return;
        nested = true;
        remove(a);
        reg.broadcast("T");  // the inner walk must not sweep a out of the outer list
    };
    // The outer walk calls a and b. Inside b, a is marked and the inner walk calls b and c, then
    // the outer walk goes on to c: a, b, b, c, c.
    EXPECT_EQ(fire(), (Calls{"a", "b", "b", "c", "c"}));
    EXPECT_EQ(reg.entryCount("T"), 2u);
}

TEST_F(ListenerFixture, ClearFromInsideACallbackIsSafe) {
    auto a = probe("a"), b = probe("b");
    a->action = [&](Probe&) { reg.clear(); };
    add(a);
    add(b);
    EXPECT_EQ(fire(), (Calls{"a", "b"}));  // the running walk finishes over its own lists
    EXPECT_EQ(fire(), (Calls{}));
}

}  // namespace
