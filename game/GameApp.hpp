#pragma once
#include <memory>

#include "engine/display/Sprite.hpp"
#include "engine/events/Event.hpp"
#include "game/core/TickInfo.hpp"

namespace game {

class Eat;
class Hall;
class MaskDark;
class TaskBase;
class XuanShiCai;

// One restaurant game, from the chef choice until Home drops it. It owns the
// hall, the ingredient-finding screen and the current dish task, and runs the
// endless loop: the recipe book's choice reaches jumpTask (through the
// application root), the ingredient finding comes in, then the dish task of
// the food id, and at the dish's end the hall comes back to serve it and
// brings the next customer by itself. Screens lie in the child container
// `view`, later ones above; each change is a fade through black.
//
// The game also builds the separate eating scene (Eat) and listens for its
// end; nothing in the flow shows or starts it.
//
// Every Ticker frame reaches the current task through onTick, from the task's
// creation (before its start) until the next recipe choice destroys it; the
// served task stays current meanwhile.
//
// A dish without a task in this build (DishFactory) is traced and the hall
// comes back at once, the customer waiting at the table and the book open
// again, so the game never hangs on it.
//
// destroy() is the teardown when Home drops the game: nothing of it acts
// afterwards (see there).
class GameApp : public engine::Sprite {
    struct Key {};

public:
    // Dispatched on the game (not bubbling) once one of its screen changes has
    // ended and the screen it brought in has started.
    static constexpr const char* TRANSITION_END = "GameTransitionEnd";

    // A new game: `view`, the hall inside it (from the library symbol "Hall").
    static std::shared_ptr<GameApp> create();
    explicit GameApp(Key) {}
    ~GameApp() override;

    // Starts hearing the Ticker and brings the first customer to the door.
    void start();
    // The recipe change to food id `rid` (a DishData row; other ids are
    // traced and ignored, as is a choice while a screen change runs).
    void jumpTask(int rid);

    // Teardown on Home, idempotent: the tick registration, the running screen
    // change, the current task (destroyed), the ingredient search, every
    // tween and delayed call on the game's views and controllers, its hints
    // and its sounds stop; the views leave `view`; the game forgets them.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // A screen change of the game runs (input then goes to nothing below it).
    bool inTransition() const { return static_cast<bool>(mask_); }

    const std::shared_ptr<engine::Sprite>& view() const { return view_; }
    const std::shared_ptr<Hall>& hall() const { return hall_; }
    const std::shared_ptr<XuanShiCai>& xuanShiCai() const { return xuanShiCai_; }
    const std::shared_ptr<TaskBase>& curTask() const { return curTask_; }
    const std::shared_ptr<Eat>& eat() const { return eat_; }

private:
    // Where a running screen change leads.
    enum class Change { None, ToIngredients, ToCooking, ToServing, BackToHall };

    void build();
    void onTick(const TickInfo& info);
    void onIngredientsFound(engine::Event& e);
    void onTaskComplete(engine::Event& e);
    // A step of the dish cannot be built: the dish ends, the hall comes back.
    void onTaskBroken(engine::Event& e);
    void onMaskComplete(engine::Event& e);
    void onEatEvent(engine::Event& e);
    // Starts a fade from view's child 0 to `next` (already in view on top).
    void change(Change kind, const std::shared_ptr<engine::DisplayObject>& next);
    // Hall back on top, the customer at the table and the book open again.
    void backToHallWithoutDish();
    void endMask();

    std::shared_ptr<engine::Sprite> view_;
    std::shared_ptr<Hall> hall_;
    std::shared_ptr<XuanShiCai> xuanShiCai_;
    std::shared_ptr<TaskBase> curTask_;
    // A broken dish, kept (destroyed) while the hall fades in over it.
    std::shared_ptr<TaskBase> brokenTask_;
    std::shared_ptr<Eat> eat_;
    std::shared_ptr<MaskDark> mask_;
    Change change_ = Change::None;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace game
