#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/PointerEvent.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/TickInfo.hpp"
#include "game/ui/base/OwnerBase.hpp"

namespace game {

// A dish's shared data: the keys each dish's steps write and read ("decoIdx",
// "colorIdx", ...). The dish task owns it; the steps it is handed to keep the
// same object.
using SavedData = std::map<std::string, std::any, std::less<>>;

// A value for SubTaskBase::setProps: a number or a flag.
class PropValue {
public:
    PropValue(double v) : number_(v) {}  // NOLINT: implicit, so {"alpha", 0.5} reads naturally
    PropValue(int v) : number_(v) {}     // NOLINT
    PropValue(bool v) : number_(v ? 1 : 0), isFlag_(true) {}  // NOLINT
    double number() const { return number_; }
    bool isFlag() const { return isFlag_; }
    bool flag() const { return number_ != 0; }

private:
    double number_ = 0;
    bool isFlag_ = false;
};

// The base of every cooking step. A step drives the children of its view clip
// (the dish task's child "step1", "step2", ...), ends by calling taskComplete(),
// which plays "FX_COMPLETE" and reports Event::COMPLETE ("complete") when that
// clip has played to its end, and is then destroyed by its dish task.
//
// Construction is two-phase, because a step's set-up registers callbacks on
// itself: make steps with SubTaskBase::create<Step>(view, extraData) (the step
// registry does), which runs the constructor and then setup(). A step class
// does its set-up in setup(); the constructor only stores what it is given.
//
// Ownership: the dish task holds its current step. What a step registers
// through the helpers below and OwnerBase's (pointer listeners, tweens, delayed calls, guarded
// callbacks) is released by destroy(), so a destroyed step is never called by
// them again, even while its dish task still holds it (the last step stays
// current after its end). Anything a step registers by other means it releases
// in onDestroy().
//
// Input ends with the step: from taskComplete() on, the step's view takes no
// pointer hits, its pointer listeners are not called and the shared input
// pieces inside the view ignore the rest of any touch (StepInput), so a
// drop, tap or drag after the end changes nothing. What the step plays after
// its end (stars, sounds, tweens) goes on.
class SubTaskBase : public engine::EventDispatcher, public OwnerBase {
public:
    // A place saved by savePos.
    struct Place {
        double x = 0;
        double y = 0;
        double rotation = 0;
    };

    // Binds a child name to a step field for retrieveView.
    class ViewField {
    public:
        template <class T>
            requires std::derived_from<T, engine::DisplayObject>
        ViewField(std::string_view name, std::shared_ptr<T>& field)
            : name_(name), assign_([&field](const std::shared_ptr<engine::DisplayObject>& child) {
                  field = std::dynamic_pointer_cast<T>(child);
                  return !child || field != nullptr;
              }) {}
        const std::string& name() const { return name_; }
        // Stores the child; false when it is not of the field's class.
        bool assign(const std::shared_ptr<engine::DisplayObject>& child) const { return assign_(child); }

    private:
        std::string name_;
        std::function<bool(const std::shared_ptr<engine::DisplayObject>&)> assign_;
    };

    SubTaskBase(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData = nullptr);
    ~SubTaskBase() override;

    // Makes a step and runs its setup(). The way every step is built.
    template <class T, class... A>
        requires std::derived_from<T, SubTaskBase>
    static std::shared_ptr<T> create(A&&... args) {
        auto step = std::make_shared<T>(std::forward<A>(args)...);
        step->setup();
        return step;
    }

    // Set-up that needs the step to be shared (callbacks on itself). Runs once,
    // right after construction. Empty in the base.
    virtual void setup() {}
    // Begins the step's play. Empty in the base.
    virtual void start() {}
    // Once per game tick while the step is current (also after its end, while
    // it is its dish task's last step). Empty in the base.
    virtual void tick(const TickInfo& info) {}
    // Stops every voice and effect clip (SoundCtrller::stopAllFxs), then, the
    // first time only, releases what the step registered through the helpers
    // and runs onDestroy(). Safe to call twice and from the step's own callbacks.
    virtual void destroy();
    // The step has ended (taskComplete): it takes no more input.
    bool hasEnded() const { return ended_; }

    // Adds a TPL_STAR_EFFECT1 burst at `pt` (view coordinates) on top of the
    // view, taking no touches; with `withFx`, "sd_great1" or "sd_great2" (even
    // chance) joins the queue of ordinary clips, played once.
    void showStarsAt(engine::Point pt, bool withFx = true);

    std::shared_ptr<engine::MovieClip> view;
    // The dish's shared data, or null when the dish task passes none.
    std::shared_ptr<SavedData> extraData;
    // Places saved by savePos, by child name.
    std::map<std::string, Place, std::less<>> posObj;
    // The step's phase number; 1 at construction.
    int step = 1;

    static constexpr const char* COMPLETE_SOUND = "FX_COMPLETE";

protected:
    // Runs once, inside the first destroy(), after the helpers' registrations
    // are released. Steps release their controllers, hints and particles here.
    virtual void onDestroy() {}

    // For each field, the view's child of that name (traced when missing or of
    // another class; the field is then null).
    void retrieveView(std::initializer_list<ViewField> fields);
    // Saves x, y and rotation of each object in posObj under its name.
    template <class... T>
    void savePos(const std::shared_ptr<T>&... objects) {
        (savePlace(objects.get()), ...);
    }
    // Makes each object invisible.
    template <class... T>
    void hideObjs(const std::shared_ptr<T>&... objects) {
        (hide(objects.get()), ...);
    }
    // "dx" / "dy" add to x / y; "visible", "mouseEnabled", "mouseChildren"
    // take flags; every other key sets the numeric property of that name.
    // Unknown names are traced.
    void setProps(const std::shared_ptr<engine::DisplayObject>& object,
                  std::initializer_list<std::pair<std::string_view, PropValue>> props);

    // Ends the step's input (see the class comment), then requests
    // "FX_COMPLETE" once, immediately, with realEnd as its completion.
    void taskComplete();
    // Reports the step's completion (Event::COMPLETE). Does nothing once the
    // step is destroyed.
    void realEnd();

    // The step as its own class, held weakly (for callbacks of step classes).
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    // A callback that runs `fn` on the step while it lives and is not destroyed.
    template <class T>
    engine::tween::Callback guard(void (T::*method)()) {
        return guard<T>([method](T& self) { (self.*method)(); });
    }
    template <class T, class F>
        requires std::invocable<F&, T&>
    engine::tween::Callback guard(F fn) {
        std::weak_ptr<T> weak = weakSelf<T>();
        return engine::tween::Callback(weak, [weak, f = std::move(fn)]() mutable {
            if (auto self = weak.lock(); self && !self->isDestroyed()) f(*self);
        });
    }

    // Tweens, delayed calls and pointer listeners that destroy() releases:
    // OwnerBase's tweenTo, tweenFrom, delayedCall, ownTween, unlistenPointer.

    // A pointer listener through MouseTouch (mouse names: "mouseDown", ...),
    // called while the step lives and is not destroyed; destroy() removes it.
    void listenPointer(const std::shared_ptr<engine::DisplayObject>& target, std::string_view mouseEventName,
                       std::function<void(engine::PointerEvent&)> handler);
    template <class T>
    void listenPointer(const std::shared_ptr<engine::DisplayObject>& target, std::string_view mouseEventName,
                       void (T::*method)(engine::PointerEvent&)) {
        T* self = static_cast<T*>(this);
        listenPointer(target, mouseEventName, [self, method](engine::PointerEvent& e) { (self->*method)(e); });
    }

private:
    void savePlace(const engine::DisplayObject* object);
    static void hide(engine::DisplayObject* object);
    void endInput();

    bool ended_ = false;
};

}  // namespace game
