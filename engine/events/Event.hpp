#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class EventDispatcher;
class DisplayObject;

enum class EventPhase { None = 0, AtTarget = 2, Bubbling = 3 };

// An event travelling through a dispatcher. Handlers receive `Event&` and
// downcast (`e.as<MouseEvent>()`) when they need the richer kinds.
//
// The target and current target are kept alive by the event for as long as it
// lives, so a handler may drop the last outside reference to either.
// Events have no capture phase: listeners hear an event at its target and,
// when it bubbles, on every ancestor up to the stage.
class Event {
public:
    // Type names used by the engine.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CANCEL = "cancel";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }

    // The object the event was dispatched on; null before dispatch.
    EventDispatcher* target() const { return rawTarget_; }
    // The object whose listeners are being called.
    EventDispatcher* currentTarget() const { return rawCurrent_; }
    // Shared handles of the same (null when the dispatcher is not owned by a
    // shared_ptr, or is not a display object for the typed variants).
    std::shared_ptr<EventDispatcher> targetShared() const { return target_; }
    std::shared_ptr<DisplayObject> targetObject() const;
    std::shared_ptr<DisplayObject> currentTargetObject() const;

    // Listeners of the current object still run; no further object hears it.
    void stopPropagation() { stopped_ = true; }
    // No further listener hears it, not even on the current object.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }
    // Only for cancelable events.
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }

    // A fresh copy of the same kind with the same type, flags and payload; an
    // event that is dispatched while it is already being dispatched travels as
    // a clone. Subclasses override this.
    virtual std::unique_ptr<Event> clone() const;

    // Downcasts; null when the event is of another kind.
    template <class E>
    E* as() {
        return dynamic_cast<E*>(this);
    }
    template <class E>
    const E* as() const {
        return dynamic_cast<const E*>(this);
    }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    std::shared_ptr<EventDispatcher> target_;
    std::shared_ptr<EventDispatcher> currentTarget_;
    // Identities; the shared handles above keep them alive when they are
    // shared-owned.
    EventDispatcher* rawTarget_ = nullptr;
    EventDispatcher* rawCurrent_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    bool dispatching_ = false;
};

// Progress of a load: bytes (or items) done and expected.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::string type, double bytesLoaded, double bytesTotal, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ProgressEvent>(*this); }

    double bytesLoaded = 0;
    double bytesTotal = 0;
};

}  // namespace engine
