#pragma once
#include <cstdint>
#include <memory>

#include "engine/events/EventDispatcher.hpp"
#include "game/core/Listener.hpp"
#include "game/core/TickInfo.hpp"

namespace engine::system {
class Clock;
}

namespace game {

// The game's single frame clock. On every display frame of the view given to
// init it takes the whole milliseconds since the previous display frame and,
// unless paused, broadcasts one TickInfo carrying them to its listeners (all
// share that object). The stamp moves on every display frame, paused or not, so
// the first tick after a pause carries only the time since the last display
// frame: a pause is not made up for.
//
// Listeners are Listener entries of the type "Ticker" at the default priority
// (Listener's DEFAULT_PRIORITY): called in the order they were added, a pair
// added twice is called once, removal is deferred (see Listener). Receivers
// are held weakly.
class Ticker {
public:
    static constexpr const char* TICKER = "Ticker";

    static Ticker& getInstance();
    // Unhooks the view and drops every listener; unpaused again. Tests only.
    static void resetForTests();

    // Records the clock and hears the display frames ("enterFrame") of `view`;
    // the engine clock of the running Engine is used. A second init replaces the
    // view. Listeners may register before; they hear nothing until then.
    void init(const std::shared_ptr<engine::EventDispatcher>& view);
    // The same on a given clock (headless tools and tests).
    void init(const std::shared_ptr<engine::EventDispatcher>& view, std::shared_ptr<engine::system::Clock> clock);

    void setPaused(bool paused) { isPaused_ = paused; }
    bool isPaused() const { return isPaused_; }
    // Whole milliseconds of the engine clock at the last display frame (or init).
    std::uint32_t lastStamp() const { return lastStamp_; }

    template <class R>
    void addListener(Listener<TickInfo>::Method<R> callback, const std::shared_ptr<R>& receiver) {
        listener_.addListener(TICKER, callback, receiver);
    }
    template <class R>
    void removeListener(Listener<TickInfo>::Method<R> callback, const std::shared_ptr<R>& receiver) {
        listener_.removeListener(TICKER, callback, receiver);
    }
    // A function object fn(R&, const TickInfo&) named by `key` (see Listener).
    template <class R, class F>
    void addListener(const void* key, const std::shared_ptr<R>& receiver, F fn) {
        listener_.addListener(TICKER, key, receiver, std::move(fn));
    }
    template <class R>
    void removeListener(const void* key, const std::shared_ptr<R>& receiver) {
        listener_.removeListener(TICKER, key, receiver);
    }

private:
    Ticker() = default;
    void onFrame();
    std::uint32_t readClock() const;

    Listener<TickInfo> listener_;
    std::uint32_t lastStamp_ = 0;
    bool isPaused_ = false;
    std::shared_ptr<engine::system::Clock> clock_;
    engine::Connection frameHook_;
};

}  // namespace game
