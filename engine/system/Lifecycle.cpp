/*
 * Passes lifecycle events to listeners, dropping focus events that leave the active state
 * unchanged and any exit request after the first.
 */
#include "engine/system/Lifecycle.hpp"

namespace engine::system {

const char* toString(LifecycleEvent e) {
    switch (e) {
        case LifecycleEvent::Activate: return "activate";
        case LifecycleEvent::Deactivate: return "deactivate";
        case LifecycleEvent::BackKey: return "back key";
        case LifecycleEvent::HomeKey: return "home key";
        case LifecycleEvent::Exit: return "exit";
    }
    return "unknown";
}

Lifecycle::ListenerId Lifecycle::listen(LifecycleEvent kind, std::weak_ptr<const void> receiver,
                                        std::function<void()> fn) {
    // One list carries all event kinds, so the wrapper filters by kind; an empty fn does nothing.
    return listeners_.add(std::move(receiver), [kind, fn = std::move(fn)](LifecycleEvent e) {
        if (e == kind && fn) fn();
    });
}

void Lifecycle::dispatch(LifecycleEvent e) {
    if (e == LifecycleEvent::Exit) {
        requestExit();
        return;
    }
    if (e == LifecycleEvent::Activate) {
        if (active_) return;
        // Changed before notifying, so a listener that reads active() sees the new state.
        active_ = true;
    } else if (e == LifecycleEvent::Deactivate) {
        if (!active_) return;
        active_ = false;
    }
    listeners_.notify(e);
}

void Lifecycle::requestExit() {
    if (exitRequested_) return;
    // Set first, so a listener that calls requestExit() again returns at once instead of
    // recursing.
    exitRequested_ = true;
    listeners_.notify(LifecycleEvent::Exit);
}

}  // namespace engine::system
