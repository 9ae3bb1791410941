#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Stage.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/controller/DragCallback.hpp"
#include "game/controller/DragCtrller.hpp"
#include "game/MouseTouch.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/base/OwnerBase.hpp"

namespace game {

// The base of the step-family components (ZonePour, EggCrack, WhiskRing,
// ReleaseDrop, OvenBake). A family is one configurable piece of a cooking
// step: the step builds it on its view with a member row (a plain struct of
// the member's clips and values), passes it the frame ticks while it runs,
// hears its hooks (engine::tween::Callback, normally guarded by the step) and
// destroys it in its own onDestroy().
//
// A component is its own drag listener: the drag controllers it makes forward
// to it through a DragCallback, which holds it weakly. What it starts (tweens,
// delayed calls, listeners, drag controllers) is released by destroy(), which
// is idempotent and safe from inside the component's own callbacks; the
// tweens and delayed calls are OwnerBase's, as a step's are.
class StepFamily : public DragCallbackListener,
                   public OwnerBase,
                   public std::enable_shared_from_this<StepFamily> {
public:
    // Seconds of a held tool's grab feedback: its scale tween at a press.
    static constexpr double GRAB_SEC = 0.2;
    // The scale a held tool grows to at the grab, where a dish's tools grow.
    static constexpr double GRAB_SCALE = 1.1;

    explicit StepFamily(std::shared_ptr<engine::MovieClip> view) : view_(std::move(view)) {}
    ~StepFamily() override;

    // One game tick while the component runs. Empty in the base.
    virtual void tick(const TickInfo& info) {}
    // Kills the component's tweens and delayed calls, drops its drag controller
    // and runs onDestroy() once. Idempotent.
    void destroy();

    const std::shared_ptr<engine::MovieClip>& view() const { return view_; }
    // The running drag controller (null when there is none).
    const std::shared_ptr<DragCtrller>& dragCtrller() const { return drag_; }

protected:
    // Released after the tweens and the drag controller, once.
    virtual void onDestroy() {}

    template <class T>
        requires std::derived_from<T, StepFamily>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    // A callback that runs `method` on the component while it lives and is
    // not destroyed.
    template <class T>
    engine::tween::Callback guard(void (T::*method)()) {
        std::weak_ptr<T> weak = self<T>();
        return engine::tween::Callback(weak, [weak, method]() {
            if (auto s = weak.lock(); s && !s->isDestroyed()) ((*s).*method)();
        });
    }

    // Makes the drag controller on `target` (dropping a previous one), with
    // a DragCallback over this component.
    void makeDrag(std::shared_ptr<engine::DisplayObject> target);
    // Stops a running drag silently and destroys the controller: no release
    // handling follows, even while the finger is still down.
    void dropDrag();

    // Hears the stage's pointer moves and releases (through MouseTouch) with
    // two methods of this component, once however often it is asked;
    // unlistenStage() (also run by destroy()) removes them.
    template <class T>
        requires std::derived_from<T, StepFamily>
    void listenStage(void (T::*onMove)(engine::PointerEvent&), void (T::*onUp)(engine::PointerEvent&)) {
        engine::Stage* stage = view_ ? view_->stage() : nullptr;
        if (!stage) return;
        auto shared = stage->shared_from_this();
        if (stageListened_.lock() == shared) return;
        unlistenStage();
        stageListened_ = shared;
        auto me = self<T>();
        MouseTouch::addEventListener(*stage, "mouseMove", onMove, me);
        MouseTouch::addEventListener(*stage, "mouseUp", onUp, me);
        const T* raw = me.get();
        stageUnlisten_ = [raw, onMove, onUp](engine::EventDispatcher& s) {
            MouseTouch::removeEventListener(s, "mouseMove", onMove, raw);
            MouseTouch::removeEventListener(s, "mouseUp", onUp, raw);
        };
    }
    void unlistenStage();

    // A stage point in the view's coordinates.
    engine::Point toView(engine::Point stagePt) const;
    // A display object's position in the coordinates of `space`'s parent.
    static engine::Point positionIn(const engine::DisplayObject& object, const engine::DisplayObject& space);
    static void run(const engine::tween::Callback& cb) {
        if (cb) cb();
    }

    std::shared_ptr<engine::MovieClip> view_;
    std::shared_ptr<DragCtrller> drag_;
    std::shared_ptr<DragCallback> dragCallback_;

private:
    std::weak_ptr<engine::DisplayObject> stageListened_;
    std::function<void(engine::EventDispatcher&)> stageUnlisten_;
};

}  // namespace game
