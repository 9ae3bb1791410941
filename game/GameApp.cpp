/*
 * Moves the game between its screens: hall, ingredient screen, dish task and back to the hall.
 * Each change has two halves: a handler puts the next screen on top in `view_` and calls change(),
 * which starts a mask; when the mask completes, onMaskComplete removes the old screen and starts
 * the new one, as `change_` says. A non-null `mask_` therefore also means that a change is under
 * way, and new choices are refused until it ends. A dish that cannot be made or breaks midway
 * leads back to the hall by the same route, without serving.
 */
#include "game/GameApp.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/DishFactory.hpp"
#include "game/controller/Customer.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/MaskDark.hpp"
#include "game/controller/SoundHintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/stopAllClips.hpp"
#include "game/ui/BookView.hpp"
#include "game/ui/Eat.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/vo/DishData.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

void trace(const std::string& line) { engine::system::trace("GameApp: " + line); }

// Every display object of the subtree, the root first.
void collect(const std::shared_ptr<engine::DisplayObject>& obj, std::vector<std::shared_ptr<engine::DisplayObject>>& out) {
    // The list holds strong references, so no object in it goes away while stopEverything works
    // through it.
    if (!obj) return;
    out.push_back(obj);
    if (auto* c = obj->asContainer())
        for (const auto& child : c->children()) collect(child, out);
}

// Ends the tweens and delayed calls of the objects and stops their clips.
void stopEverything(const std::vector<std::shared_ptr<engine::DisplayObject>>& objects) {
    // A running tween holds its target, so an endless one would keep a discarded object alive and
    // moving.
    for (const auto& obj : objects) {
        engine::tween::killTweensOf(obj);
        engine::tween::killDelayedCallsTo(obj);
        if (auto* clip = obj->asMovieClip()) clip->stop();
    }
}

}  // namespace

std::shared_ptr<GameApp> GameApp::create() {
    // build() is separate from the constructor because it needs a shared pointer to this object,
    // which exists only once make_shared has returned.
    auto game = std::make_shared<GameApp>(Key{});
    game->build();
    return game;
}

GameApp::~GameApp() = default;

void GameApp::build() {
    setName("game");
    auto self = sharedAs<GameApp>();
    view_ = std::make_shared<engine::Sprite>();
    view_->setName("view");
    addChild(view_);
    hall_ = engine::Library::main().create<Hall>(Hall::SYMBOL);
    // Without a hall, start() still adds the tick listener, but jumpTask() refuses every recipe.
    if (!hall_) {
        trace("no hall in the library; the game stays empty");
        return;
    }
    hall_->setName("hall");
    view_->addChild(hall_);
    eat_ = Eat::create();
    eat_->addEventListener(Eat::EAT_EVENT, &GameApp::onEatEvent, self);
}

void GameApp::onEatEvent(engine::Event&) {
    // The scene is never started in the flow, so its end never comes.
    trace("the eating scene ended; the hall serves its own dishes");
}

void GameApp::start() {
    if (started_ || destroyed_) return;
    started_ = true;
    Ticker::getInstance().addListener(&GameApp::onTick, sharedAs<GameApp>());
    if (hall_) hall_->start();
}

void GameApp::onTick(const TickInfo& info) {
    // A task is ticked from the moment it becomes current, so ticks can reach it while the mask
    // still runs, before its start().
    if (curTask_) curTask_->tick(info);
}

void GameApp::jumpTask(int rid) {
    if (destroyed_ || !hall_) return;
    // The recipe lookup and the mask test come before any teardown, so a refused choice leaves the
    // present screen as it was.
    const DishRow* dish = DishData::find(rid);
    if (!dish) {
        trace("no recipe with food id " + std::to_string(rid) + "; the choice is ignored");
        return;
    }
    if (mask_) {
        trace("a recipe choice while the screen changes is ignored");
        return;
    }
    auto sounds = SoundCtrller::getInstance();
    sounds->stopAllFxs();
    SoundHintController::getInstance()->clear();
    HintController::getInstance()->removeAll();
    if (hall_->parent() == view_.get()) hall_->destroy();
    if (curTask_) {
        curTask_->destroy();
        curTask_->removeEventListener(engine::Event::COMPLETE, &GameApp::onTaskComplete, this);
        curTask_->removeEventListener(TaskBase::BROKEN, &GameApp::onTaskBroken, this);
        curTask_->removeFromParent();
        curTask_.reset();
    }
    stopAllClips(view_);
    // onIngredientsFound reads this id back to choose the dish once the ingredients are found.
    GameData::foodIdx = rid;
    hall_->prepare4Task();

    // The ingredient screen is made once and reused for later recipes, so its listener is added
    // only here and not once per recipe.
    if (!xuanShiCai_) {
        xuanShiCai_ = engine::Library::main().create<XuanShiCai>(XuanShiCai::SYMBOL);
        if (!xuanShiCai_) {
            trace("no ingredient-finding screen in the library; the recipe is ignored");
            return;
        }
        xuanShiCai_->setName("xuanShiCai");
        xuanShiCai_->addEventListener(engine::Event::COMPLETE, &GameApp::onIngredientsFound, sharedAs<GameApp>());
    }
    view_->addChild(xuanShiCai_);
    xuanShiCai_->startFor(dish->food);
    change(Change::ToIngredients, xuanShiCai_);
    GDTController::getInstance()->showInterstitial();
}

void GameApp::onIngredientsFound(engine::Event&) {
    // A completion that arrives while a mask runs is dropped, so a second change cannot start on
    // top of the first.
    if (destroyed_ || mask_) return;
    SoundCtrller::getInstance()->showMusic(SoundCtrller::MUSIC_GAME);
    GameData::hasJieMe = false;
    GameData::hasLaJiao = false;
    const int foodId = GameData::foodIdx;
    if (!DishFactory::has(foodId)) {
        trace("food id " + std::to_string(foodId) + " has no dish task (" +
              std::string(DishFactory::taskClassName(foodId)) + ") in this build; back to the hall");
        backToHallWithoutDish();
        return;
    }
    auto task = DishFactory::create(foodId);
    if (!task) {
        backToHallWithoutDish();
        return;
    }
    // A new task builds its first step during creation and may break before anyone listens for
    // BROKEN, so its state is asked directly. It is not yet current or on view here, so destroying
    // it is enough.
    if (task->isBroken()) {
        trace("the dish of food id " + std::to_string(foodId) + " cannot start; back to the hall");
        task->destroy();
        backToHallWithoutDish();
        return;
    }
    task->setName("task");
    // The dish shows nothing outside the design area, as the hall shows
    // nothing outside its room: a tray sliding in, confetti falling from above
    // or a plate coming up stay behind the screen's edge, and never stand in
    // the letterbox bars of a screen of another shape.
    task->scrollRect = Hall::ROOM;
    curTask_ = task;
    view_->addChild(task);
    task->addEventListener(engine::Event::COMPLETE, &GameApp::onTaskComplete, sharedAs<GameApp>());
    task->addEventListener(TaskBase::BROKEN, &GameApp::onTaskBroken, sharedAs<GameApp>());
    change(Change::ToCooking, task);
}

// Brings the hall back with nothing to serve: neither prepareShangCai() nor shangCai() is called,
// and the customer, if there is one, goes on waiting.
void GameApp::backToHallWithoutDish() {
    view_->addChild(hall_);
    if (auto customer = hall_->customer()) customer->wait();
    SoundCtrller::getInstance()->showMusic(SoundCtrller::MUSIC_START);
    change(Change::BackToHall, hall_);
}

void GameApp::onTaskBroken(engine::Event& e) {
    auto task = std::dynamic_pointer_cast<TaskBase>(e.targetShared());
    // Only the current task counts; a late report from one already replaced is ignored.
    if (destroyed_ || !task || task != curTask_) return;
    trace("the dish of food id " + std::to_string(GameData::foodIdx) + " cannot go on; back to the hall");
    // The listeners go before destroy(), so nothing the teardown dispatches can come back into
    // these handlers.
    task->removeEventListener(engine::Event::COMPLETE, &GameApp::onTaskComplete, this);
    task->removeEventListener(TaskBase::BROKEN, &GameApp::onTaskBroken, this);
    task->destroy();
    SoundCtrller::getInstance()->stopAllFxs();
    SoundHintController::getInstance()->clear();
    HintController::getInstance()->removeAll();
    // The task is reporting from inside its own chain: it stays alive (and
    // shown) until the hall has faded in over it.
    brokenTask_ = std::move(curTask_);
    // The task may break while the mask towards cooking is still running. That mask has to end
    // first, because change() puts a new one in `mask_`.
    endMask();
    backToHallWithoutDish();
}

void GameApp::onTaskComplete(engine::Event& e) {
    auto task = std::dynamic_pointer_cast<TaskBase>(e.targetShared());
    if (destroyed_ || !task || task != curTask_) return;
    task->removeEventListener(engine::Event::COMPLETE, &GameApp::onTaskComplete, this);
    task->removeEventListener(TaskBase::BROKEN, &GameApp::onTaskBroken, this);
    // The finished task is not destroyed here: it stays below the hall during the mask, and
    // jumpTask() destroys it when the next recipe is chosen.
    view_->addChild(hall_);
    hall_->prepareShangCai();
    SoundCtrller::getInstance()->showMusic(SoundCtrller::MUSIC_START);
    change(Change::ToServing, hall_);
}

void GameApp::change(Change kind, const std::shared_ptr<engine::DisplayObject>& next) {
    // Child 0 is taken as the outgoing screen, so callers must add `next` on top before calling
    // this.
    auto current = view_->getChildAt(0);
    change_ = kind;
    mask_ = std::make_shared<MaskDark>(current, next);
    mask_->addEventListener(MaskController::MASK_COMPLETE, &GameApp::onMaskComplete, sharedAs<GameApp>());
    mask_->start();
}

void GameApp::endMask() {
    if (!mask_) return;
    // `mask_` is emptied before the mask is destroyed, so code that runs during its teardown
    // already sees no change under way.
    auto mask = std::move(mask_);
    mask->removeEventListener(MaskController::MASK_COMPLETE, &GameApp::onMaskComplete, this);
    mask->destroy();
}

void GameApp::onMaskComplete(engine::Event&) {
    if (destroyed_) return;
    // The kind is copied and the state cleared before the switch, because a screen started below
    // may ask for another change at once, and jumpTask() refuses one while `mask_` is set.
    auto kind = change_;
    change_ = Change::None;
    endMask();
    switch (kind) {
        case Change::ToIngredients:
            view_->removeChild(hall_);
            xuanShiCai_->start();
            break;
        case Change::ToCooking:
            view_->removeChild(xuanShiCai_);
            if (curTask_) curTask_->start();
            break;
        case Change::ToServing:
            // The served task stays current (and ticked) until the next recipe.
            if (curTask_) view_->removeChild(curTask_);
            hall_->shangCai();
            break;
        case Change::BackToHall:
            // The ingredient screen can still be on view here in two cases: no task could be made,
            // or the task broke before the mask towards cooking had finished.
            view_->removeChild(xuanShiCai_);
            if (brokenTask_) {
                // The broken task was kept through the fade; its whole subtree is stopped before
                // the last reference held here is dropped.
                std::vector<std::shared_ptr<engine::DisplayObject>> objects;
                collect(brokenTask_, objects);
                stopEverything(objects);
                view_->removeChild(brokenTask_);
                brokenTask_.reset();
            }
            if (auto book = hall_->getChild<BookView>("bookView")) book->show();
            break;
        case Change::None:
            break;
    }
    // Sent last, with the mask gone and the new screen in place, so a listener can start the next
    // change straight away.
    dispatchEvent(engine::Event(TRANSITION_END));
}

void GameApp::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so the handlers that change screens return at once if destroying a
    // screen makes it dispatch an event.
    destroyed_ = true;
    auto self = sharedAs<GameApp>();
    Ticker::getInstance().removeListener(&GameApp::onTick, self);
    endMask();
    change_ = Change::None;
    if (curTask_) {
        curTask_->removeEventListener(engine::Event::COMPLETE, &GameApp::onTaskComplete, this);
        curTask_->removeEventListener(TaskBase::BROKEN, &GameApp::onTaskBroken, this);
        curTask_->destroy();
    }
    if (xuanShiCai_) {
        xuanShiCai_->removeEventListener(engine::Event::COMPLETE, &GameApp::onIngredientsFound, this);
        xuanShiCai_->destroy();
    }
    if (hall_) hall_->destroy();

    // Whatever the game's views started on the tween clock ends here, shown or
    // not (a served task or the ingredient screen may lie outside `view`).
    std::vector<std::shared_ptr<engine::DisplayObject>> objects;
    // The tree must be walked before removeChildren() below empties the view, or the shown objects
    // would be missed.
    collect(self, objects);
    if (eat_) {
        eat_->removeEventListener(Eat::EAT_EVENT, &GameApp::onEatEvent, this);
        eat_->destroy();
    }
    // Only parentless screens are added, since a shown one was already collected from the root.
    // After a dish is served, for example, the hall is on view and skipped, while the task, taken
    // off the view, is collected here.
    for (const auto& extra :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{hall_, xuanShiCai_, curTask_, brokenTask_, eat_})
        if (extra && !extra->parent()) collect(extra, objects);
    // This runs after the screens' own destroy(), so tweens or delayed calls on these objects that
    // were started during the teardown end as well.
    stopEverything(objects);
    SoundCtrller::getInstance()->stopAllFxs();
    HintController::getInstance()->removeAll();
    SoundHintController::getInstance()->clear();

    view_->removeChildren();
    curTask_.reset();
    brokenTask_.reset();
    xuanShiCai_.reset();
    hall_.reset();
    eat_.reset();
}

}  // namespace game
