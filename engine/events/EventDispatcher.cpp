/*
 * Stores listeners by event type and delivers events to them, along a bubbling path or as a
 * broadcast. Each dispatcher owns a table of shared entries, while Connections refer to that table
 * weakly. Delivery walks copies of the lists, so removal does two things: it takes the entry out
 * of the live list and marks it removed for walks already under way. Broadcast types also use two
 * process-wide registries that share one slot per dispatcher and type, which lets a broadcast find
 * its listeners without walking a display tree.
 */
#include "engine/events/EventDispatcher.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/system/Trace.hpp"

namespace engine {
namespace detail {

// One subscription. It is shared between the live list and the snapshots of running dispatches, so
// a change to `removed` is seen by both.
struct Entry {
    ListenerId id = 0;
    int priority = 0;
    EventDispatcher::Handler fn;
    std::weak_ptr<const void> receiver;
    // Tells an entry without a receiver from one whose receiver died; an empty weak_ptr also
    // reports expired, so `receiver` alone can't show the difference.
    bool guarded = false;
    bool hasKey = false;
    EventDispatcher::MemberKey key;
    bool removed = false;
};

using EntryList = std::vector<std::shared_ptr<Entry>>;

// The transparent std::less<> lets the map be searched with a string_view without building a
// string.
struct ListenerTable {
    std::map<std::string, EntryList, std::less<>> byType;
    // Starts at 1 because 0 means no subscription.
    ListenerId nextId = 1;
};

}  // namespace detail

namespace {

bool isBroadcastType(std::string_view type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

// A dispatcher's membership in a broadcast list. The dispatcher clears `owner`
// when it dies, so a broadcast walking a snapshot never reaches a dead one.
struct BroadcastSlot {
    EventDispatcher* owner = nullptr;
};

using SlotList = std::vector<std::shared_ptr<BroadcastSlot>>;

// Both registries are never destroyed: dispatchers owned by static
// singletons may unregister during exit, after function statics are gone.
std::map<std::string, SlotList, std::less<>>& broadcastLists() {
    static auto* lists = new std::map<std::string, SlotList, std::less<>>();
    return *lists;
}

// Which slot a dispatcher holds per broadcast type.
std::map<const EventDispatcher*, std::map<std::string, std::shared_ptr<BroadcastSlot>, std::less<>>>& slotsByOwner() {
    static auto* m = new std::map<const EventDispatcher*, std::map<std::string, std::shared_ptr<BroadcastSlot>, std::less<>>>();
    return *m;
}

// Adds the dispatcher at the end of the type's list on its first subscription; later calls for the
// same type return early and keep its place in the order. The same slot goes into both registries,
// so clearing its owner once is seen everywhere.
void registerBroadcast(EventDispatcher* d, std::string_view type) {
    auto& mine = slotsByOwner()[d];
    if (mine.find(type) != mine.end()) return;
    auto slot = std::make_shared<BroadcastSlot>();
    slot->owner = d;
    mine.emplace(std::string(type), slot);
    auto& lists = broadcastLists();
    auto it = lists.find(type);
    if (it == lists.end()) it = lists.emplace(std::string(type), SlotList{}).first;
    it->second.push_back(std::move(slot));
}

void unregisterBroadcast(const EventDispatcher* d, std::string_view type) {
    auto& owners = slotsByOwner();
    auto o = owners.find(d);
    if (o == owners.end()) return;
    auto s = o->second.find(type);
    if (s == o->second.end()) return;
    // A broadcast under way may hold this slot in its snapshot, where erasing from the list has no
    // effect; the null owner makes it skip the slot.
    s->second->owner = nullptr;
    auto& lists = broadcastLists();
    if (auto l = lists.find(type); l != lists.end()) {
        auto& v = l->second;
        v.erase(std::remove(v.begin(), v.end(), s->second), v.end());
    }
    // This has to follow the removal from the list, which still compares against s->second.
    // Dropping an empty owner record then keeps dead dispatchers' addresses out of the map.
    o->second.erase(s);
    if (o->second.empty()) owners.erase(o);
}

void unregisterAll(const EventDispatcher* d) {
    auto& owners = slotsByOwner();
    auto o = owners.find(d);
    if (o == owners.end()) return;
    // The names are copied first because unregisterBroadcast erases from the map being walked and,
    // with the last type, erases the owner's whole record.
    std::vector<std::string> types;
    for (auto& [t, s] : o->second) types.push_back(t);
    for (auto& t : types) unregisterBroadcast(d, t);
}

}  // namespace

// ---- Connection

Connection::Connection(Connection&& o) noexcept
    : table_(std::move(o.table_)), type_(std::move(o.type_)), id_(std::exchange(o.id_, 0)) {}

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        // Ends the subscription held so far; overwriting the id without this would leave that
        // listener attached with no handle to it.
        reset();
        table_ = std::move(o.table_);
        type_ = std::move(o.type_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

// Finds the entry by type and id, marks it and erases it. If the table is already gone there is
// nothing to remove, and only the handle is cleared. Setting the id to 0 makes a second call
// return at once.
void Connection::reset() {
    if (id_ == 0) return;
    if (auto t = table_.lock()) {
        if (auto it = t->byType.find(type_); it != t->byType.end()) {
            auto& v = it->second;
            for (auto e = v.begin(); e != v.end(); ++e) {
                if ((*e)->id == id_) {
                    (*e)->removed = true;
                    v.erase(e);
                    break;
                }
            }
        }
    }
    id_ = 0;
    table_.reset();
}

// Returns the id, which removeEventListener still accepts. With the id now 0, the destructor
// leaves the listener in place.
ListenerId Connection::release() {
    table_.reset();
    return std::exchange(id_, 0);
}

bool Connection::connected() const {
    if (id_ == 0) return false;
    auto t = table_.lock();
    if (!t) return false;
    auto it = t->byType.find(type_);
    if (it == t->byType.end()) return false;
    for (auto& e : it->second)
        if (e->id == id_) return !e->removed;
    return false;
}

// ---- EventDispatcher

EventDispatcher::EventDispatcher() = default;

// Broadcast slots lose their owner first. The entries are then marked because a handler may be
// destroying this object from within invokeListeners, which holds its own reference to the table
// and would otherwise go on calling the rest of its snapshot.
EventDispatcher::~EventDispatcher() {
    unregisterAll(this);
    if (table_) {
        for (auto& [t, v] : table_->byType)
            for (auto& e : v) e->removed = true;
    }
}

// Creates the table on first need, so a dispatcher that never had a listener holds just a null
// pointer. The other methods check for that null instead of calling this.
detail::ListenerTable& EventDispatcher::table() {
    if (!table_) table_ = std::make_shared<detail::ListenerTable>();
    return *table_;
}

// The shared end of the function-object and member-function forms. A null key means the entry can
// be removed by id but not by pair. An empty function adds nothing and returns 0.
ListenerId EventDispatcher::addEntry(std::string_view type, Handler fn, int priority,
                                     std::weak_ptr<const void> receiver, bool guarded, const MemberKey* key) {
    if (!fn) return 0;
    auto& t = table();
    auto it = t.byType.find(type);
    if (it == t.byType.end()) it = t.byType.emplace(std::string(type), detail::EntryList{}).first;
    auto& list = it->second;
    // A pair that is already subscribed keeps its entry, including its old priority and place; the
    // new priority is ignored.
    if (key) {
        for (auto& e : list)
            if (e->hasKey && e->key == *key && !e->removed) return e->id;
    }
    auto entry = std::make_shared<detail::Entry>();
    entry->id = t.nextId++;
    entry->priority = priority;
    entry->fn = std::move(fn);
    entry->receiver = std::move(receiver);
    entry->guarded = guarded;
    if (key) {
        entry->hasKey = true;
        entry->key = *key;
    }
    // Higher priority first, insertion order within a priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    // With priorities 5 and 0 in the list, a new 5 goes in at index 1 and a new 0 at the end.
    list.insert(pos, entry);
    if (isBroadcastType(type)) registerBroadcast(this, type);
    return entry->id;
}

namespace {
bool receiverGone(const std::weak_ptr<const void>& w) { return w.expired(); }
}  // namespace

ListenerId EventDispatcher::addEventListener(std::string_view type, Handler fn, int priority) {
    return addEntry(type, std::move(fn), priority, {}, false, nullptr);
}

ListenerId EventDispatcher::addEventListener(std::string_view type, std::weak_ptr<const void> receiver, Handler fn,
                                             int priority) {
    // An expired receiver is refused here because the entry would be dropped unheard at the first
    // dispatch; the trace makes the mistake visible.
    if (receiverGone(receiver)) {
        system::trace("EventDispatcher: listener for '" + std::string(type) +
                      "' not added: its receiver is gone or not yet shared (inside a constructor?)");
        return 0;
    }
    return addEntry(type, std::move(fn), priority, std::move(receiver), true, nullptr);
}

void EventDispatcher::addMember(std::string_view type, const MemberKey& key, std::weak_ptr<const void> receiver,
                                Handler fn, int priority) {
    if (receiverGone(receiver) || !key.receiver) {
        system::trace("EventDispatcher: listener for '" + std::string(type) +
                      "' not added: its receiver is gone or not yet shared (inside a constructor?)");
        return;
    }
    addEntry(type, std::move(fn), priority, std::move(receiver), true, &key);
}

// addEntry admits a pair once per type, so the search can stop at the first match. When the last
// listener of a broadcast type goes, the dispatcher also leaves that type's broadcast list.
bool EventDispatcher::removeMember(std::string_view type, const MemberKey& key) {
    if (!table_) return false;
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    auto& v = it->second;
    for (auto e = v.begin(); e != v.end(); ++e) {
        if ((*e)->hasKey && (*e)->key == key) {
            (*e)->removed = true;
            v.erase(e);
            if (v.empty() && isBroadcastType(type)) unregisterBroadcast(this, type);
            return true;
        }
    }
    return false;
}

bool EventDispatcher::hasMember(std::string_view type, const MemberKey& key) const {
    if (!table_) return false;
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    for (auto& e : it->second)
        if (e->hasKey && e->key == key && !e->removed) return true;
    return false;
}

bool EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    if (!table_ || id == 0) return false;
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    auto& v = it->second;
    for (auto e = v.begin(); e != v.end(); ++e) {
        if ((*e)->id == id) {
            (*e)->removed = true;
            v.erase(e);
            if (v.empty() && isBroadcastType(type)) unregisterBroadcast(this, type);
            return true;
        }
    }
    return false;
}

Connection EventDispatcher::listen(std::string_view type, Handler fn, int priority) {
    // Success means addEntry has created table_, so the Connection gets a real table to refer to.
    // An id of 0 gives an empty Connection.
    ListenerId id = addEventListener(type, std::move(fn), priority);
    if (id == 0) return {};
    return Connection(table_, std::string(type), id);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (!table_) return;
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return;
    // Marking comes before the erase, since a snapshot keeps its entries alive after the list is
    // gone.
    for (auto& e : it->second) e->removed = true;
    table_->byType.erase(it);
    if (isBroadcastType(type)) unregisterBroadcast(this, type);
}

void EventDispatcher::removeAllEventListeners() {
    if (!table_) return;
    for (auto& [t, v] : table_->byType)
        for (auto& e : v) e->removed = true;
    table_->byType.clear();
    unregisterAll(this);
}

// Entries whose receiver has died stay listed until a dispatch meets them, so they are filtered
// out here instead of being counted.
bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (!table_) return false;
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    for (auto& e : it->second)
        if (!e->removed && !(e->guarded && e->receiver.expired())) return true;
    return false;
}

// Walks the eventParent() chain without knowing whether the event will bubble, so true may refer
// to an ancestor that a non-bubbling event won't reach.
bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invokeListeners(Event& event) {
    // The table (and the entries) outlive this call even if a listener
    // destroys this dispatcher.
    auto table = table_;
    if (!table) return;
    auto it = table->byType.find(event.type());
    if (it == table->byType.end() || it->second.empty()) return;
    // Copies shared pointers, not the entries: handlers may add or erase in the live list without
    // disturbing this loop, yet a `removed` mark still shows up here.
    detail::EntryList snapshot = it->second;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        // Holds the receiver until this iteration ends, so a handler may drop the last other
        // reference to the object it runs on.
        std::shared_ptr<const void> keep;
        if (entry->guarded) {
            keep = entry->receiver.lock();
            if (!keep) {
                // The receiver is gone: drop the entry and never call it.
                entry->removed = true;
                // Looked up again because earlier handlers may have erased this type's list, which
                // would leave `it` dangling.
                auto t2 = table->byType.find(event.type());
                if (t2 != table->byType.end()) {
                    auto& v = t2->second;
                    v.erase(std::remove(v.begin(), v.end(), entry), v.end());
                }
                continue;
            }
        }
        entry->fn(event);
        if (event.immediatePropagationStopped()) break;
    }
}

// Runs the target's listeners, then those of each ancestor in turn, updating phase and current
// target before each step. The two stop flags act at different levels: invokeListeners checks the
// immediate one between listeners, and the loop over the path checks the other between objects.
bool EventDispatcher::dispatchEvent(Event& event) {
    if (event.dispatching_) {
        // Re-dispatch from inside its own dispatch travels as a copy.
        auto copy = event.clone();
        return dispatchEvent(*copy);
    }
    event.dispatching_ = true;
    // Clearing the flags lets a caller send the same event object again after an earlier dispatch
    // was stopped or prevented.
    event.stopped_ = event.stoppedNow_ = event.prevented_ = false;
    // Gives null for a dispatcher not owned by a shared_ptr, where shared_from_this() would throw.
    // The raw pointers identify the object in that case.
    auto self = weak_from_this().lock();
    event.target_ = self;
    event.rawTarget_ = this;

    // The bubbling path is fixed when the dispatch starts; shared-owned
    // objects on it are kept alive until it ends.
    struct Hop {
        EventDispatcher* raw;
        std::shared_ptr<EventDispatcher> keep;
    };
    std::vector<Hop> path;
    if (event.bubbles()) {
        // Collected before any listener runs, so a handler that moves or removes an object does
        // not change who hears this event.
        for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) path.push_back({p, p->weak_from_this().lock()});
    }

    event.phase_ = EventPhase::AtTarget;
    event.currentTarget_ = self;
    event.rawCurrent_ = this;
    invokeListeners(event);
    for (auto& hop : path) {
        if (event.propagationStopped()) break;
        event.phase_ = EventPhase::Bubbling;
        event.currentTarget_ = hop.keep;
        event.rawCurrent_ = hop.raw;
        hop.raw->invokeListeners(event);
    }
    // Phase and current target are reset, but the target stays set, so the caller can still read
    // it after the dispatch.
    event.phase_ = EventPhase::None;
    event.currentTarget_.reset();
    event.rawCurrent_ = nullptr;
    event.dispatching_ = false;
    return !event.prevented_;
}

// Gives each subscribed dispatcher its own dispatchEvent call. That call clears the stop flags, so
// a handler stopping the event affects its own dispatch and not the dispatchers that follow.
void EventDispatcher::broadcastEvent(Event& event) {
    auto& lists = broadcastLists();
    auto it = lists.find(event.type());
    if (it == lists.end()) return;
    SlotList snapshot = it->second;
    for (auto& slot : snapshot) {
        // Read on each turn and not up front, because a handler earlier in this loop may have
        // destroyed or unsubscribed this dispatcher.
        EventDispatcher* d = slot->owner;
        if (!d) continue;
        // Keeps a shared-owned dispatcher alive until its dispatch returns, even if a handler
        // releases it.
        auto keep = d->weak_from_this().lock();
        event.dispatching_ = false;
        d->dispatchEvent(event);
    }
}

// Counts slots, not listeners: one dispatcher with three "enterFrame" listeners adds 1. A type
// with no list gives 0.
std::size_t EventDispatcher::broadcastListenerCount(std::string_view type) {
    auto& lists = broadcastLists();
    auto it = lists.find(type);
    return it == lists.end() ? 0 : it->second.size();
}

}  // namespace engine
