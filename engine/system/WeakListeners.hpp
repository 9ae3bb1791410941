#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::system {

// A list of callbacks whose receivers are held weakly: once a receiver is gone
// its callback is never called again and its entry is dropped. notify() walks a
// snapshot, so a callback may add or remove listeners (itself included);
// one removed during a notify is not called later in that notify, one added
// during a notify is first called by the next.
template <class... Args>
class WeakListeners {
public:
    using Id = std::uint64_t;

    // `fn` runs only while `receiver` can be locked, and the receiver stays
    // locked while it runs, so `fn` may use the receiver's `this`.
    Id add(std::weak_ptr<const void> receiver, std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>();
        e->id = ++lastId_;
        e->receiver = std::move(receiver);
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return lastId_;
    }

    void remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    void notify(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            auto alive = e->receiver.lock();
            if (!alive) {
                remove(e->id);
                continue;
            }
            auto fn = e->fn;
            fn(args...);
        }
    }

    // Listeners whose receivers are still alive.
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->receiver.expired() ? 0 : 1;
        return n;
    }

    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    struct Entry {
        Id id = 0;
        std::weak_ptr<const void> receiver;
        std::function<void(Args...)> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id lastId_ = 0;
};

}  // namespace engine::system
