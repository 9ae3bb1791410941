#pragma once
#include <memory>

#include "engine/system/WeakListeners.hpp"

namespace engine::system {

enum class LifecycleEvent { Activate, Deactivate, BackKey, HomeKey, Exit };

const char* toString(LifecycleEvent e);

// The app's lifecycle as the game hears it: activation and deactivation (the
// window gains or loses focus), the back and home keys, and the exit request.
// The frame loop calls dispatch() between frames as it handles its input; the
// game calls requestExit() to end the app and the loop ends once it sees
// exitRequested(). The app starts inactive; a repeated Activate or Deactivate
// (the state does not change) is not passed on.
class Lifecycle {
public:
    using ListenerId = WeakListeners<LifecycleEvent>::Id;

    // `fn` runs while `receiver` lives, for the one event kind.
    ListenerId listen(LifecycleEvent kind, std::weak_ptr<const void> receiver, std::function<void()> fn);
    void unlisten(ListenerId id) { listeners_.remove(id); }

    void dispatch(LifecycleEvent e);
    // Tells the Exit listeners, then marks the app for ending; a second request does nothing.
    void requestExit();
    bool exitRequested() const { return exitRequested_; }
    bool active() const { return active_; }

private:
    WeakListeners<LifecycleEvent> listeners_;
    bool active_ = false;
    bool exitRequested_ = false;
};

}  // namespace engine::system
