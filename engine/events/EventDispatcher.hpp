#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/events/Event.hpp"

namespace engine {

namespace detail {
struct ListenerTable;
}

// Identifies one subscription made with a function object; 0 is "none".
using ListenerId = std::uint64_t;

// A subscription that ends when this object is destroyed or reset. Move-only;
// it refers to the dispatcher weakly, so it may outlive the dispatcher.
class Connection {
public:
    Connection() = default;
    ~Connection() { reset(); }
    Connection(Connection&& o) noexcept;
    Connection& operator=(Connection&& o) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Unsubscribes now; idempotent.
    void reset();
    // Forgets the subscription without ending it.
    ListenerId release();
    bool connected() const;

private:
    friend class EventDispatcher;
    Connection(std::weak_ptr<detail::ListenerTable> table, std::string type, ListenerId id)
        : table_(std::move(table)), type_(std::move(type)), id_(id) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::string type_;
    ListenerId id_ = 0;
};

// Anything that listeners can subscribe to: display objects, controllers,
// services. Rules:
// - Listeners run by priority (higher first), then in the order they were added.
// - A member-function subscription is identified by the pair (method, receiver):
//   adding the same pair again for the same type is ignored, and the pair
//   removes it. The receiver is held weakly: once it is gone the listener is
//   never called (and is dropped). While it runs, the receiver is kept alive.
// - A function-object subscription returns an id (or a Connection) for removal;
//   with a receiver given it is guarded the same way.
// - Dispatch walks a snapshot: a listener removed during a dispatch is not
//   called afterwards, one added during a dispatch is first called by the next
//   dispatch. Handlers may destroy the dispatcher itself.
// - "enterFrame", "activate" and "deactivate" are broadcast by the engine to
//   every dispatcher that listens for them, on the stage or not.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A function object without receiver: it owns what it captures. Never
    // capture a bare `this` of an object that may die first; use the guarded
    // form below or a Connection kept as a member.
    ListenerId addEventListener(std::string_view type, Handler fn, int priority = 0);
    // A function object called only while `receiver` lives (typically
    // `weak_from_this()` of the subscriber, so the lambda may capture `this`).
    // A receiver that is already gone (or not yet shared, as inside a
    // constructor) is traced and nothing is added.
    ListenerId addEventListener(std::string_view type, std::weak_ptr<const void> receiver, Handler fn, int priority = 0);

    // A member function of a shared receiver: `d.addEventListener("click",
    // &Step::onClick, shared_from_this())`. The method may take `Event&` or a
    // derived event (`MouseEvent&`); events of another kind are skipped.
    template <class R, class E>
        requires std::derived_from<E, Event>
    void addEventListener(std::string_view type, void (R::*method)(E&),
                          const std::type_identity_t<std::weak_ptr<R>>& receiver, int priority = 0) {
        auto locked = receiver.lock();
        addMember(type, memberKey(method, locked.get()), std::weak_ptr<const void>(receiver),
                  [method, r = std::weak_ptr<R>(receiver)](Event& e) {
                      auto self = r.lock();
                      if (!self) return;
                      if constexpr (std::is_same_v<E, Event>) {
                          ((*self).*method)(e);
                      } else if (auto* typed = dynamic_cast<E*>(&e)) {
                          ((*self).*method)(*typed);
                      }
                  },
                  priority);
    }
    template <class R, class E>
        requires std::derived_from<E, Event>
    void addEventListener(std::string_view type, void (R::*method)(E&),
                          const std::type_identity_t<std::shared_ptr<R>>& receiver, int priority = 0) {
        addEventListener(type, method, std::weak_ptr<R>(receiver), priority);
    }
    // Removes the pair; false when it was not subscribed.
    template <class R, class E>
    bool removeEventListener(std::string_view type, void (R::*method)(E&), const std::type_identity_t<R>* receiver) {
        return removeMember(type, memberKey(method, receiver));
    }
    template <class R, class E>
    bool hasEventListener(std::string_view type, void (R::*method)(E&), const std::type_identity_t<R>* receiver) const {
        return hasMember(type, memberKey(method, receiver));
    }
    bool removeEventListener(std::string_view type, ListenerId id);
    // The same as addEventListener with a function object, ended by the
    // returned Connection.
    [[nodiscard]] Connection listen(std::string_view type, Handler fn, int priority = 0);
    // Every listener of one type / of all types.
    void removeEventListeners(std::string_view type);
    void removeAllEventListeners();

    bool hasEventListener(std::string_view type) const;
    // This object or one on its bubbling path listens for the type.
    bool willTrigger(std::string_view type) const;

    // Sends the event to this object's listeners and, when it bubbles, to those
    // of every object on its bubbling path (the display ancestors). Returns
    // false when a listener prevented the default. Safe when a listener
    // destroys this object or any other on the path.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Sends a broadcast event ("enterFrame", "activate", "deactivate") to every
    // live dispatcher that listens for it, in the order they first subscribed.
    static void broadcastEvent(Event& event);
    // Number of dispatchers currently subscribed to a broadcast type.
    static std::size_t broadcastListenerCount(std::string_view type);

    // The next object on the bubbling path (display objects: the parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

    struct MemberKey {
        std::type_index methodType = typeid(void);
        std::array<unsigned char, 32> bytes{};
        const void* receiver = nullptr;
        bool operator==(const MemberKey&) const = default;
    };

private:
    template <class M, class R>
    static MemberKey memberKey(M method, const R* receiver) {
        static_assert(sizeof(M) <= 32, "member pointer too large");
        MemberKey k{typeid(M), {}, static_cast<const void*>(receiver)};
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
    void addMember(std::string_view type, const MemberKey& key, std::weak_ptr<const void> receiver, Handler fn,
                   int priority);
    bool removeMember(std::string_view type, const MemberKey& key);
    bool hasMember(std::string_view type, const MemberKey& key) const;
    ListenerId addEntry(std::string_view type, Handler fn, int priority, std::weak_ptr<const void> receiver,
                        bool guarded, const MemberKey* key);
    // Calls this object's listeners of the event's type; the event's phase and
    // current target are set by the caller.
    void invokeListeners(Event& event);
    detail::ListenerTable& table();

    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace engine
