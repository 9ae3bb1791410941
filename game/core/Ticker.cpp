/*
 * Turns the display frames of one view into millisecond deltas for the game's listeners. init
 * stamps the clock and hooks the view; from then on each frame runs onFrame, which reads the
 * clock, takes the difference to the stamp, moves the stamp and broadcasts. Without a view or a
 * clock no hook is set, and registered listeners wait in silence.
 */
#include "game/core/Ticker.hpp"

#include <cmath>

#include "engine/app/Engine.hpp"
#include "engine/events/Event.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/Trace.hpp"

namespace game {

Ticker& Ticker::getInstance() {
    static Ticker instance;
    return instance;
}

void Ticker::resetForTests() {
    Ticker& t = getInstance();
    t.frameHook_.reset();
    t.listener_.clear();
    t.clock_.reset();
    t.lastStamp_ = 0;
    t.isPaused_ = false;
}

void Ticker::init(const std::shared_ptr<engine::EventDispatcher>& view) {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) {
        engine::system::trace("Ticker: init without a running engine; the clock stays off");
        return;
    }
    init(view, engine->clockShared());
}

void Ticker::init(const std::shared_ptr<engine::EventDispatcher>& view, std::shared_ptr<engine::system::Clock> clock) {
    // Dropped before the checks, so a failed init leaves the ticker off instead of running on the
    // previous view.
    frameHook_.reset();
    clock_ = std::move(clock);
    if (!view || !clock_) {
        engine::system::trace("Ticker: init needs a view and a clock; the clock stays off");
        clock_.reset();
        return;
    }
    // Stamped before hooking, so the first delta counts from init and not from zero.
    lastStamp_ = readClock();
    // The Ticker lives for the whole run; the connection ends the hook when the
    // view is replaced or the Ticker reset.
    frameHook_ = view->listen(engine::Event::ENTER_FRAME, [this](engine::Event&) { onFrame(); });
}

std::uint32_t Ticker::readClock() const {
    double ms = clock_ ? clock_->nowMs() : 0.0;
    // The negated comparison also catches NaN. Handing back the old stamp makes the delta 0.
    if (!(ms >= 0) || !std::isfinite(ms)) return lastStamp_;
    // Whole milliseconds, wrapping like a 32-bit millisecond counter.
    return static_cast<std::uint32_t>(std::fmod(std::floor(ms), 4294967296.0));
}

void Ticker::onFrame() {
    const std::uint32_t now = readClock();
    // Unsigned subtraction holds across the wrap: stamp 4294967290 and now 4 give 10.
    const std::uint32_t dt = now - lastStamp_;
    lastStamp_ = now;
    if (isPaused_) return;
    const TickInfo info{dt};
    listener_.broadcast(TICKER, info);
}

}  // namespace game
