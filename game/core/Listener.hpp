#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/system/Trace.hpp"

namespace game {

// Typed callback registry: callbacks are held per type (a text) and per
// priority (MIN_PRIORITY is called first, MAX_PRIORITY last), each with the
// receiver it runs on.
//
// An entry is identified by the pair (callback, receiver). The callback is
// either a member function of the receiver's class, or a function object the
// caller names with a key of its own (any stable address, for example a static
// tag or a member of the receiver). At most one entry per pair exists per type.
//
// Receivers are held weakly: a receiver that is gone is never called, and its
// entry is dropped at the end of the next broadcast of that type. During its
// call the receiver is kept alive, so a callback may release the last owner of
// its own receiver.
//
// Removal is deferred: removeListener only marks the entry; the entry leaves its
// list in one sweep at the end of the next broadcast of its type, and adding the
// same pair before then revives the entry in its old place and priority. Callbacks
// may add and remove entries while a broadcast runs:
//  - an entry added to the list being walked, or to a later priority, is called
//    in the same broadcast; one added to an earlier priority waits for the next;
//  - an entry marked before its turn is not called.
// A broadcast started from inside a callback of the same type walks the lists
// too, but only the outermost broadcast sweeps them, so the outer walk never
// loses its place.
//
// Payload must be default-constructible: a broadcast without data gives every
// callback its own fresh Payload; with data, every callback sees that object.
template <class Payload>
class Listener {
public:
    static constexpr int MIN_PRIORITY = 1;
    static constexpr int MAX_PRIORITY = 10;
    static constexpr int DEFAULT_PRIORITY = 5;

    template <class R>
    using Method = void (R::*)(const Payload&);

    // What findListener reports about an entry.
    struct Found {
        int priority = DEFAULT_PRIORITY;
        bool marked = false;  // removed, waiting for the sweep
    };

    template <class R>
    void addListener(std::string_view type, Method<R> method, const std::shared_ptr<R>& receiver,
                     int priority = DEFAULT_PRIORITY) {
        add(type, idOf(method, receiver), priority,
            [method](void* r, const Payload& p) { (static_cast<R*>(r)->*method)(p); });
    }

    template <class R>
    void removeListener(std::string_view type, Method<R> method, const std::shared_ptr<R>& receiver) {
        mark(type, idOf(method, receiver));
    }

    template <class R>
    std::optional<Found> findListener(std::string_view type, Method<R> method,
                                      const std::shared_ptr<R>& receiver) const {
        return find(type, idOf(method, receiver));
    }

    // A function object fn(R& receiver, const Payload&) named by key. The
    // function must not own the receiver (capture no shared_ptr to it): it is
    // handed the receiver on each call.
    template <class R, class F>
    void addListener(std::string_view type, const void* key, const std::shared_ptr<R>& receiver, F fn,
                     int priority = DEFAULT_PRIORITY) {
        add(type, idOf(key, receiver), priority,
            [f = std::move(fn)](void* r, const Payload& p) { f(*static_cast<R*>(r), p); });
    }

    template <class R>
    void removeListener(std::string_view type, const void* key, const std::shared_ptr<R>& receiver) {
        mark(type, idOf(key, receiver));
    }

    template <class R>
    std::optional<Found> findListener(std::string_view type, const void* key,
                                      const std::shared_ptr<R>& receiver) const {
        return find(type, idOf(key, receiver));
    }

    // Every callback receives its own new, default Payload.
    void broadcast(std::string_view type) { walk(type, nullptr); }
    // Every callback receives this same object.
    void broadcast(std::string_view type, const Payload& data) { walk(type, &data); }

    // Drops every type and entry (used when a test resets the game's services).
    void clear() { types_.clear(); }

    // Entries of a type still in its lists, marked ones included.
    std::size_t entryCount(std::string_view type) const {
        auto it = types_.find(type);
        if (it == types_.end()) return 0;
        std::size_t n = 0;
        for (const auto& list : it->second->lists) n += list.size();
        return n;
    }

private:
    // (callback, receiver). The callback is told apart by the static type of its
    // member-function pointer (or of the key) and its bytes; the receiver by its
    // owner, which stays distinct from every later object even after it is gone.
    struct Id {
        std::type_index kind = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        std::weak_ptr<void> receiver;

        bool operator==(const Id& o) const {
            return kind == o.kind && bytes == o.bytes && !receiver.owner_before(o.receiver) &&
                   !o.receiver.owner_before(receiver);
        }
    };

    struct Entry {
        Id id;
        std::function<void(void*, const Payload&)> call;
        bool marked = false;
    };

    struct TypeLists {
        std::array<std::vector<std::shared_ptr<Entry>>, MAX_PRIORITY> lists;
        int depth = 0;  // broadcasts of this type running
    };

    template <class R>
    static Id idOf(Method<R> method, const std::shared_ptr<R>& receiver) {
        static_assert(sizeof(method) <= sizeof(Id::bytes), "member-function pointer larger than expected");
        Id id;
        id.kind = typeid(Method<R>);
        std::memcpy(id.bytes.data(), &method, sizeof(method));
        id.receiver = receiver;
        return id;
    }

    template <class R>
    static Id idOf(const void* key, const std::shared_ptr<R>& receiver) {
        Id id;
        id.kind = typeid(const void*);
        std::memcpy(id.bytes.data(), &key, sizeof(key));
        id.receiver = receiver;
        return id;
    }

    std::shared_ptr<Entry> lookup(std::string_view type, const Id& id, int* priority = nullptr) const {
        auto it = types_.find(type);
        if (it == types_.end()) return nullptr;
        for (int p = 0; p < MAX_PRIORITY; ++p) {
            for (const auto& e : it->second->lists[p]) {
                if (e->id == id) {
                    if (priority) *priority = p + 1;
                    return e;
                }
            }
        }
        return nullptr;
    }

    std::optional<Found> find(std::string_view type, const Id& id) const {
        int priority = 0;
        auto e = lookup(type, id, &priority);
        if (!e) return std::nullopt;
        return Found{priority, e->marked};
    }

    void add(std::string_view type, Id id, int priority, std::function<void(void*, const Payload&)> call) {
        if (id.receiver.expired()) {
            engine::system::trace("Listener: callback for \"" + std::string(type) +
                                  "\" added without a live receiver; ignored");
            return;
        }
        if (auto e = lookup(type, id)) {
            e->marked = false;  // live again, in its old place
            return;
        }
        if (priority < MIN_PRIORITY || priority > MAX_PRIORITY) {
            engine::system::trace("Listener: priority " + std::to_string(priority) + " for \"" +
                                  std::string(type) + "\" is outside 1..10; clamped");
            priority = std::clamp(priority, MIN_PRIORITY, MAX_PRIORITY);
        }
        auto it = types_.find(type);
        if (it == types_.end()) it = types_.emplace(std::string(type), std::make_shared<TypeLists>()).first;
        it->second->lists[priority - 1].push_back(
            std::make_shared<Entry>(Entry{std::move(id), std::move(call), false}));
    }

    void mark(std::string_view type, const Id& id) {
        if (auto e = lookup(type, id)) e->marked = true;
    }

    void walk(std::string_view type, const Payload* data) {
        auto it = types_.find(type);
        if (it == types_.end()) return;
        // Held so that clear() from inside a callback cannot pull the lists away.
        std::shared_ptr<TypeLists> lists = it->second;
        struct Depth {
            TypeLists& t;
            explicit Depth(TypeLists& l) : t(l) { ++t.depth; }
            ~Depth() {
                if (--t.depth == 0) sweep(t);
            }
        } depth(*lists);

        for (auto& list : lists->lists) {
            for (std::size_t i = 0; i < list.size(); ++i) {  // the length is read anew each time
                std::shared_ptr<Entry> e = list[i];
                if (e->marked) continue;
                std::shared_ptr<void> receiver = e->id.receiver.lock();
                if (!receiver) continue;
                if (data) {
                    e->call(receiver.get(), *data);
                } else {
                    const Payload fresh{};
                    e->call(receiver.get(), fresh);
                }
            }
        }
    }

    static void sweep(TypeLists& t) {
        for (auto& list : t.lists) {
            std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->marked || e->id.receiver.expired(); });
        }
    }

    std::map<std::string, std::shared_ptr<TypeLists>, std::less<>> types_;
};

}  // namespace game
