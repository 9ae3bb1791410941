/*
 * Takes the pizza from painting to its last topping. setup() draws a recipe and slides in the
 * first spoon; beginPaint() then runs once per layer, onProgress() closes each layer, and the
 * topping list follows the second. The field step tells which layer is being painted. props and
 * objContainers, both keyed by symbol name, connect the outlines on the pizza with the copies
 * dragged from the list, and the task ends when decoCount_ reaches decoTotal_.
 */
#include "game/ui/pizza/PizzaTask3.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Stage.hpp"
#include "engine/system/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;
const engine::tween::Ease kInEase = engine::tween::Ease::backOut(1.5);

std::shared_ptr<engine::MovieClip> asClip(const std::shared_ptr<engine::DisplayObject>& o) {
    return std::dynamic_pointer_cast<engine::MovieClip>(o);
}
std::string kindOf(const engine::DisplayObject* o) {
    auto* clip = dynamic_cast<const engine::MovieClip*>(o);
    return clip ? clip->symbolName() : std::string();
}
// Frame 2 marks an outline still waiting for its topping: drawRecipe() sets it, and onDragStop()
// switches it to frame 1 when filled.
bool isEmptyOutline(const std::shared_ptr<engine::DisplayObject>& o) {
    auto c = asClip(o);
    return c && c->currentFrame() == 2;
}
}  // namespace

void PizzaTask3::setup() {
    retrieveView({{"fanQie", fanQie},
                  {"zhiShi", zhiShi},
                  {"fanQieKnife", fanQieKnife},
                  {"zhiShiKnife", zhiShiKnife},
                  {"tools", tools},
                  {"decos", decos}});
    savePos(zhiShiKnife, fanQieKnife, tools);
    hideObjs(zhiShi, fanQie, fanQieKnife, zhiShiKnife, tools, decos);
    drawRecipe();
    // beginPaint() reads STEP_WAIT as the cue for the first layer, so it is set before the slide
    // that ends in that call.
    step = STEP_WAIT;
    slideIn(fanQieKnife, 800, guard<PizzaTask3>(&PizzaTask3::beginPaint));
}

void PizzaTask3::drawRecipe() {
    LogApp::getInstance()->logEvent("披萨step3开始");
    // A draw of 0.5 gives 1 + 3 = 4 of the six recipes. The clamp keeps the number in 1..6, which
    // the peiLiao index below relies on.
    decoIdx_ = 1 + static_cast<int>(engine::system::Random::global().next() * PIZZA_RECIPES);
    decoIdx_ = std::clamp(decoIdx_, 1, PIZZA_RECIPES);
    // Stored as an int, because pizzaDecoIdx() casts to exactly that type and falls back to recipe
    // 1 on any other.
    if (extraData) (*extraData)[PIZZA_DECO_IDX] = decoIdx_;
    decoCount_ = decoTotal_ = 0;
    if (decos) {
        decos->gotoAndStop(decoIdx_);
        auto* holder = decos->numChildren() > 0 ? decos->getChildAt(0)->asContainer() : nullptr;
        for (int i = 0; holder && i < holder->numChildren(); ++i) {
            auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(holder->getChildAt(i));
            if (!container || container->numChildren() == 0) continue;
            for (int j = 0; j < container->numChildren(); ++j) {
                if (auto outline = asClip(container->getChildAt(j))) outline->gotoAndStop(2);
                ++decoTotal_;
            }
            // The first child gives the kind and the scale for its whole container, so the
            // outlines in one container must be of one kind.
            auto first = container->getChildAt(0);
            const std::string kind = kindOf(first.get());
            props[kind] = {first->scaleX(), first->scaleY()};
            objContainers[kind] = container;
        }
    }
    // The list reports drags only for kinds found in these props, so a topping outside the recipe
    // can be dragged but never reaches the handlers here.
    if (tools) tools->setProps(props);

    const auto& recipe = peiLiao[static_cast<std::size_t>(decoIdx_ - 1)];
    listKinds_.assign(recipe.begin(), recipe.end());
    std::vector<int> others;
    for (int k = 1; k <= KINDS; ++k)
        if (std::find(recipe.begin(), recipe.end(), k) == recipe.end()) others.push_back(k);
    auto& rng = engine::system::Random::global().generator();
    std::shuffle(others.begin(), others.end(), rng);
    // Two kinds from outside the recipe fill up the list. This needs at least two entries in
    // others, and the recipe plus these two must cover all SLOTS indices read below.
    listKinds_.insert(listKinds_.end(), others.begin(), others.begin() + 2);
    // Without this second shuffle the two extra kinds would always sit at the end of the list.
    std::shuffle(listKinds_.begin(), listKinds_.end(), rng);
    auto list = tools ? tools->getChild<engine::DisplayObjectContainer>("list") : nullptr;
    for (int i = 1; list && i <= SLOTS; ++i) {
        auto slot = list->getChild<engine::DisplayObjectContainer>("d" + std::to_string(i));
        auto objs = slot ? asClip(slot->getChildByName("objs")) : nullptr;
        if (!objs) continue;
        // The kind number doubles as the frame number of the slot's clip.
        objs->gotoAndStop(listKinds_[static_cast<std::size_t>(i - 1)]);
        for (int j = 0; j < objs->numChildren(); ++j)
            if (auto c = asClip(objs->getChildAt(j))) c->gotoAndStop(1);
    }
}

// Starts the object dx away from home and slides it back, so a positive dx enters from the right
// and a negative one from the left. On null it returns without calling `then`.
void PizzaTask3::slideIn(const std::shared_ptr<engine::DisplayObject>& o, double dx, engine::tween::Callback then) {
    if (!o) return;
    const Place& home = posObj[o->name()];
    o->setX(home.x + dx);
    o->setVisible(true);
    tweenTo(o, 0.5, {{"x", home.x}}, TweenOptions().ease(kInEase).onComplete(std::move(then)));
}

std::shared_ptr<engine::MovieClip> PizzaTask3::runningSpoon() const {
    return step == STEP_PAINT_CHEESE ? zhiShiKnife : fanQieKnife;
}

void PizzaTask3::beginPaint() {
    // The layer is chosen before step changes, since both lines test the old value. The first call
    // finds STEP_WAIT and paints fanQie; the second finds STEP_PAINT_FAN_QIE and paints zhiShi.
    auto layer = step == STEP_WAIT ? fanQie : zhiShi;
    step = step == STEP_WAIT ? STEP_PAINT_FAN_QIE : STEP_PAINT_CHEESE;
    if (!layer) return;
    layer->setVisible(true);
    paint_ = std::make_shared<PaintController>(layer);
    // The task owns paint_, so a listener holding the task strongly would form a cycle and keep
    // both alive.
    std::weak_ptr<PizzaTask3> weak = weakSelf<PizzaTask3>();
    paint_->addEventListener("progress", weak, [weak](engine::Event&) {
        if (auto s = weak.lock(); s && !s->isDestroyed()) s->onProgress();
    });
    engine::Stage* stage = view->stage();
    if (!stage) return;
    auto shared = stage->shared_from_this();
    stage_ = shared;
    listenPointer(shared, "mouseDown", &PizzaTask3::onPress);
}

void PizzaTask3::onPress(engine::PointerEvent& e) {
    if (!paint_) return;
    touchId_ = e.isTouch() ? e.pointId() : -1;
    auto stage = stage_.lock();
    if (!stage) return;
    // Clears the previous stroke's listeners before adding new ones, and keeps mouseDown so that
    // further strokes can start.
    unlistenStage(false);
    listenPointer(stage, "mouseMove", &PizzaTask3::onMove);
    listenPointer(stage, "mouseUp", &PizzaTask3::onRelease);
}

void PizzaTask3::onMove(engine::PointerEvent& e) {
    if (!paint_ || (e.isTouch() && e.pointId() != touchId_)) return;
    const engine::Point p = view->globalToLocal({e.stageX, e.stageY});
    if (auto spoon = runningSpoon()) spoon->setPosition(p.x, p.y);
    SoundCtrller::getInstance()->showFx("fx_paint", 1, {}, true);
    // The brush offset is added in view units and the sum converted to stage coordinates, so the
    // distance from spoon to paint follows the view's scale.
    paint_->doPaint(view->localToGlobal({p.x + BRUSH_DX, p.y + BRUSH_DY}));
}

void PizzaTask3::onRelease(engine::PointerEvent& e) {
    if (e.isTouch() && e.pointId() != touchId_) return;
    unlistenStage(false);
}

// With presses false only the running stroke ends; true stops new strokes as well. stage_ is kept,
// because the next press still needs it.
void PizzaTask3::unlistenStage(bool presses) {
    auto stage = stage_.lock();
    if (!stage) return;
    unlistenPointer(stage.get(), "mouseMove");
    unlistenPointer(stage.get(), "mouseUp");
    if (presses) unlistenPointer(stage.get(), "mouseDown");
}

void PizzaTask3::onProgress() {
    // Written as a negated >= so that a NaN percentage also returns here instead of completing the
    // layer.
    if (!paint_ || !(paint_->percent() >= DONE_SHARE)) return;
    SoundCtrller::getInstance()->stopFx("fx_paint");
    // The member is emptied first, so a progress event raised during completion would stop at the
    // test above. The local pointer keeps the controller alive until this method ends.
    auto paint = std::move(paint_);
    paint_.reset();
    paint->setComplete();
    paint->destroy();
    unlistenStage(true);
    auto spoon = runningSpoon();
    if (spoon) {
        // Held weakly, so the pending callback does not itself keep the spoon alive.
        std::weak_ptr<engine::MovieClip> gone = spoon;
        tweenTo(spoon, 0.5, {{"x", spoon->x() + 1920}}, TweenOptions().onComplete(guard<PizzaTask3>([gone](PizzaTask3&) {
            if (auto s = gone.lock()) s->removeFromParent();
        })));
    }
    // step still names the layer just finished; beginPaint() advances it only when the next spoon
    // has arrived.
    if (step == STEP_PAINT_FAN_QIE) slideIn(zhiShiKnife, 800, guard<PizzaTask3>(&PizzaTask3::beginPaint));
    else slideIn(tools, -800, guard<PizzaTask3>(&PizzaTask3::onListIn));
}

void PizzaTask3::onListIn() {
    if (!tools) return;
    tools->show();
    if (decos) decos->setVisible(true);
    std::weak_ptr<PizzaTask3> weak = weakSelf<PizzaTask3>();
    tools->addEventListener(DecoList::DRAG_MOVE, weak, [weak](engine::Event& e) {
        if (auto s = weak.lock(); s && !s->isDestroyed()) s->onDragMove(e);
    });
    tools->addEventListener(DecoList::DRAG_STOP, weak, [weak](engine::Event& e) {
        if (auto s = weak.lock(); s && !s->isDestroyed()) s->onDragStop(e);
    });
}

// Turns the dragged copy to the angle of an empty outline of its own kind that it overlaps, at
// most one turn per event.
void PizzaTask3::onDragMove(engine::Event& e) {
    auto* ev = dynamic_cast<ExEvent*>(&e);
    const auto* copyPtr = ev ? ev->data<std::shared_ptr<engine::DisplayObject>>() : nullptr;
    if (!copyPtr || !*copyPtr || !tools) return;
    const auto& copy = *copyPtr;
    auto it = objContainers.find(kindOf(copy.get()));
    if (it == objContainers.end()) return;
    const engine::Rect box = copy->getBounds(view.get());
    // Remembers, per copy, the outline it was last turned to, so that outline is not applied again
    // at the next move. The reference is weak and does not keep the outline alive.
    auto& remembered = turnedTo_[copy.get()];
    for (int j = 0; j < it->second->numChildren(); ++j) {
        auto outline = it->second->getChildAt(j);
        if (!isEmptyOutline(outline) || !outline->getBounds(view.get()).intersects(box)) continue;
        if (remembered.lock() == outline) continue;
        remembered = outline;
        // Turn about the centre of the copy's bounds in the list.
        const engine::Rect b = copy->getBounds(tools.get());
        const engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
        // Rotates the copy's origin about c by the angle still missing, so the topping turns in
        // place. With c (100, 100), origin (100, 140) and 90 degrees, dx is 0 and dy is 40, which
        // gives p (60, 100).
        const double a = (outline->rotation() - copy->rotation()) * std::numbers::pi / 180;
        const double dx = copy->x() - c.x, dy = copy->y() - c.y;
        const engine::Point p{c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
        const engine::Point moved{p.x - copy->x(), p.y - copy->y()};
        copy->setPosition(p.x, p.y);
        copy->setRotation(outline->rotation());
        // The list places the copy by its pointer offset, so without this shift the next drag move
        // would undo the correction.
        tools->updateOffset(moved);
        return;
    }
}

// Fills the first empty outline of the copy's kind that its box overlaps, one per drop. The copy
// itself is not touched here, as the list removes it after sending this event.
void PizzaTask3::onDragStop(engine::Event& e) {
    auto* ev = dynamic_cast<ExEvent*>(&e);
    const auto* copyPtr = ev ? ev->data<std::shared_ptr<engine::DisplayObject>>() : nullptr;
    if (!copyPtr || !*copyPtr) return;
    const auto& copy = *copyPtr;
    // The key is a raw address, which a later copy may reuse; erasing it keeps that copy from
    // inheriting this one's outline.
    turnedTo_.erase(copy.get());
    auto it = objContainers.find(kindOf(copy.get()));
    if (it == objContainers.end()) return;
    const engine::Rect box = copy->getBounds(view.get());
    for (int j = 0; j < it->second->numChildren(); ++j) {
        auto outline = it->second->getChildAt(j);
        if (!isEmptyOutline(outline) || !outline->getBounds(view.get()).intersects(box)) continue;
        asClip(outline)->gotoAndStop(1);
        ++decoCount_;
        if (decoCount_ >= decoTotal_) {
            if (tools) tweenTo(tools, 0.2, {{"alpha", 0}, {"x", tools->x() - 800}});
            showStarsAt({953, 542}, true);
            LogApp::getInstance()->logEvent("披萨step3结束");
            taskComplete();
        } else {
            SoundCtrller::getInstance()->showFx("fx_right", 1, {}, true);
        }
        return;
    }
}

void PizzaTask3::onDestroy() {
    // These listeners sit on the stage rather than on the task's own view, so they are taken off
    // explicitly.
    unlistenStage(true);
    if (paint_) paint_->destroy();
    paint_.reset();
}

}  // namespace game
