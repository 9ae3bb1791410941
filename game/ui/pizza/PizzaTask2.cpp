/*
 * Rolls out the dough by counting pointer moves. setup() works out the growth per move and
 * schedules begin(), which listens for presses; a press adds move and release listeners to the
 * stage, and finish() removes them all. listening_ gates presses and moves, while touchId_ ties a
 * stroke to the finger that pressed last.
 */
#include "game/ui/pizza/PizzaTask2.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Stage.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"

namespace game {

namespace {
// a / b - 1, or 0 when b has no size (a clip without art): the dough then
// keeps its scale instead of growing without bound.
double growthShare(double a, double b) { return b > 0 ? (a / b - 1) / PizzaTask2::MOVES : 0; }
}  // namespace

void PizzaTask2::setup() {
    retrieveView({{"tuan", tuan}, {"tuan2", tuan2}, {"ganMianZhang", ganMianZhang}});
    hideObjs(tuan2);
    if (tuan && tuan2) {
        // The share is added to the scale at each counted move. Widths of 400 and 600 give (1.5 -
        // 1) / 200 = 0.0025, so a scale of 1 reaches 1.5 after 200 moves.
        addX_ = growthShare(tuan2->width(), tuan->width());
        addY_ = growthShare(tuan2->height(), tuan->height());
    }
    count_ = 0;
    delayedCall(START_DELAY_SEC, guard<PizzaTask2>(&PizzaTask2::begin));
}

void PizzaTask2::begin() {
    LogApp::getInstance()->logEvent("披萨step2开始");
    listenPointer(view, "mouseDown", &PizzaTask2::onPress);
    listening_ = true;
}

engine::Point PizzaTask2::toView(double stageX, double stageY) const { return view->globalToLocal({stageX, stageY}); }

void PizzaTask2::onPress(engine::PointerEvent& e) {
    if (!listening_) return;
    // A mouse gets -1; its moves and releases are not compared with an id.
    touchId_ = e.isTouch() ? e.pointId() : -1;
    last_ = toView(e.stageX, e.stageY);
    if (ganMianZhang) ganMianZhang->setPosition(last_.x, last_.y);
    engine::Stage* stage = view->stage();
    if (!stage) return;
    // Removes the listeners of an earlier press, so a second press does not add another pair. It
    // also resets stage_, so it must run before stage_ is assigned.
    unlistenStage();
    auto shared = stage->shared_from_this();
    stage_ = shared;
    listenPointer(shared, "mouseMove", &PizzaTask2::onMove);
    listenPointer(shared, "mouseUp", &PizzaTask2::onRelease);
}

void PizzaTask2::onMove(engine::PointerEvent& e) {
    if (!listening_ || (e.isTouch() && e.pointId() != touchId_)) return;
    engine::Point p = toView(e.stageX, e.stageY);
    p.x = std::clamp(p.x, MIN_X, MAX_X);
    p.y = std::clamp(p.y, MIN_Y, MAX_Y);
    if (ganMianZhang) {
        ganMianZhang->setPosition(p.x, p.y);
        const double dx = p.x - last_.x;
        const double dy = p.y - last_.y;
        // last_ advances only on a turn, so short moves add up until they pass the distance. A
        // stroke straight to the right has angle 0 and sets the pin to 90 degrees.
        if (std::hypot(dx, dy) > TURN_DISTANCE) {
            ganMianZhang->setRotation(std::atan2(dy, dx) * 180 / std::numbers::pi + 90);
            last_ = p;
        }
    }
    if (!tuan || !tuan2) return;
    // The raw pointer against the target's box (hidden, but its box counts).
    const engine::Rect area = tuan2->getBounds(view->stage());
    if (!area.contains({e.stageX, e.stageY})) return;
    tuan->setScaleX(tuan->scaleX() + addX_);
    tuan->setScaleY(tuan->scaleY() + addY_);
    if (++count_ >= MOVES) finish();
}

void PizzaTask2::onRelease(engine::PointerEvent& e) {
    if (e.isTouch() && e.pointId() != touchId_) return;
    unlistenStage();
}

void PizzaTask2::unlistenStage() {
    auto stage = stage_.lock();
    // stage_ is emptied here, so a second call returns early.
    stage_.reset();
    if (!stage) return;
    unlistenPointer(stage.get(), "mouseMove");
    unlistenPointer(stage.get(), "mouseUp");
}

void PizzaTask2::finish() {
    listening_ = false;
    unlistenStage();
    unlistenPointer(view.get(), "mouseDown");
    if (ganMianZhang) tweenTo(ganMianZhang, 0.5, {{"x", ganMianZhang->x() + 1920}});
    showStarsAt({993, 556}, true);
    LogApp::getInstance()->logEvent("披萨step2结束");
    taskComplete();
}

}  // namespace game
