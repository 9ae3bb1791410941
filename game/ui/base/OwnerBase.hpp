#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/tween/TweenManager.hpp"

namespace game {

// The registrations a cooking step (SubTaskBase) or a step-family component
// (StepFamily) makes on the views it drives and on the global tween manager:
// tweens, delayed calls and pointer listeners, kept here so that one
// releaseOwned() drops them all. An owner is destroyed once (markDestroyed());
// whatever it is asked to own after that is released at once, so a
// destroyed owner is never called back through these.
class OwnerBase {
public:
    OwnerBase(const OwnerBase&) = delete;
    OwnerBase& operator=(const OwnerBase&) = delete;

    bool isDestroyed() const { return destroyed_; }

protected:
    OwnerBase() = default;
    ~OwnerBase();

    // Tweens and delayed calls on the global TweenManager that releaseOwned() kills.
    engine::tween::TweenHandle tweenTo(std::shared_ptr<engine::PropertyTarget> target, double durationSec,
                                       engine::tween::Props to, engine::tween::TweenOptions opts = {});
    engine::tween::TweenHandle tweenFrom(std::shared_ptr<engine::PropertyTarget> target, double durationSec,
                                         engine::tween::Props from, engine::tween::TweenOptions opts = {});
    engine::tween::TweenHandle delayedCall(double delaySec, engine::tween::Callback cb);
    // Keeps a handle made elsewhere (a sequence) for releaseOwned() to kill.
    void ownTween(const engine::tween::TweenHandle& handle);

    // Keeps a MouseTouch listener of `mouseEventName` on `target` for
    // releaseOwned() to remove.
    void ownPointerListener(const std::shared_ptr<engine::DisplayObject>& target, std::string_view mouseEventName,
                            engine::ListenerId id);
    // Removes the owned pointer listeners of that name on that target.
    void unlistenPointer(const engine::DisplayObject* target, std::string_view mouseEventName);

    // Marks the owner destroyed; false when it already was (destroy() then
    // does nothing more).
    bool markDestroyed();
    // Kills the owned tweens and delayed calls and removes the owned pointer
    // listeners. Safe from inside their own callbacks.
    void releaseOwned();

private:
    struct PointerEntry {
        std::weak_ptr<engine::DisplayObject> target;
        std::string name;
        engine::ListenerId id = 0;
    };

    std::vector<engine::tween::TweenHandle> tweens_;
    std::vector<PointerEntry> pointers_;
    bool destroyed_ = false;
};

}  // namespace game
