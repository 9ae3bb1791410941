/*
 * Runs the cream and decoration step as a small state machine in which `step` decides what an
 * event may do. The knife list sends drags to onKnife(), which drives the cake canvas; the canvas
 * reports full coverage to onPaintComplete(), which shows Done. firstDone() freezes the cream and
 * swaps the list through onListOut() and onListBack(), and secondDone() ends the step and stores
 * the picture in GameData for the plates.
 */
#include "game/ui/cake/CakeTask4.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/events/ExEvent.hpp"
#include "game/vo/GameData.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
// The list enters from 1000 left of its place, but leaves only 500 to the left when it is swapped
// or dismissed.
constexpr double kListAway = 1000;
constexpr double kListAside = 500;
constexpr double kHuaOutX = -756;
}  // namespace

void CakeTask4::setup() {
    retrieveView({{"objs", objs}, {"cake", cake}, {"btnDone", btnDone}});
    step = STEP_ENTRY;
    // Saved before the list is moved aside, because the later tweens of the list aim at this place
    // or count from it.
    savePos(objs, cake, btnDone);
    if (objs) objs->setX(objs->x() - kListAway);
    if (cake) {
        // The cake takes no touches while cream is painted; firstDone() turns them on for dragging
        // the placed decorations.
        cake->setMouseEnabled(false);
        cake->setMouseChildren(false);
    }
    if (btnDone) {
        btnDone->setVisible(false);
        BtnEffect::create(btnDone);
        listenPointer(btnDone, "click", &CakeTask4::onDone);
    }
    if (objs)
        tweenTo(objs, 0.5, {{"x", posObj["objs"].x}},
                TweenOptions().delay(1).ease(Ease::backOut(1.3)).onComplete(guard<CakeTask4>(&CakeTask4::onListIn)));
}

void CakeTask4::onListIn() {
    LogApp::getInstance()->logEvent("蛋糕step4开始");
    creamType = 0;
    objs->show();
    auto self = std::static_pointer_cast<CakeTask4>(shared_from_this());
    objs->addEventListener(CakeDecos::CAKE_KNIFE, &CakeTask4::onKnife, self);
    objs->addEventListener(CakeDecos::DECO_DROPPED, &CakeTask4::onDecoDropped, self);
    view->addEventListener(PaintCream::PAINT_COMPLETE, &CakeTask4::onPaintComplete, self);
    // Set only after the listeners are added, so a task destroyed while the list still slides in
    // has nothing to remove.
    listening_ = true;
    step = STEP_PAINT;
}

void CakeTask4::onKnife(engine::Event& e) {
    auto* ev = dynamic_cast<ExEvent*>(&e);
    if (!ev || step != STEP_PAINT || !cake) return;
    const std::string action = ev->action();
    if (action == "start") {
        const int* n = ev->field<int>("idx");
        // Picking up the knife in use again keeps the cream painted so far: with creamType 3, idx
        // 3 returns here, while idx 5 starts a new cream.
        if (!n || *n == creamType) return;
        creamType = *n;
        btnDone->setVisible(false);
        cake->initType(creamType);
        // Both flags are written at every change of cream, so going from knife 8 to knife 3 clears
        // them again.
        GameData::hasJieMe = creamType == 8;
        GameData::hasLaJiao = creamType == 7;
    } else if (action == "move") {
        if (const auto* pt = ev->field<engine::Point>("pt")) cake->doPaint(*pt);
    }
}

void CakeTask4::onPaintComplete(engine::Event&) {
    // The cream can report completion more than once; reports after the first Done are ignored.
    if (step != STEP_PAINT) return;
    showDone();
    // Ends only the drag under way. The step stays in STEP_PAINT, so a knife can be picked up
    // again.
    objs->stopPaint();
}

void CakeTask4::onDecoDropped(engine::Event& e) {
    auto* ev = dynamic_cast<ExEvent*>(&e);
    if (!ev || step != STEP_DECO) return;
    const auto* clip = ev->data<std::shared_ptr<engine::DisplayObject>>();
    // Done appears after a drop even if appendDeco() then removes the decoration for missing the
    // cake.
    showDone();
    if (clip && *clip) cake->appendDeco(*clip);
}

void CakeTask4::showDone() {
    btnDone->setVisible(true);
    // Later calls keep the hint that exists; a new one is made only after stopPulse() has cleared
    // it.
    if (!doneHint) doneHint = DouDongHint::create(btnDone, DONE_PULSE_DELAY_MS);
}

void CakeTask4::stopPulse() {
    if (doneHint) doneHint->stop();
    doneHint.reset();
}

void CakeTask4::onDone(engine::PointerEvent&) {
    if (!btnDone->visible()) return;
    if (step == STEP_PAINT) firstDone();
    else if (step == STEP_DECO) secondDone();
}

void CakeTask4::firstDone() {
    showStarsAt({cake->x(), cake->y()}, true);
    stopPulse();
    // From here the step checks drop late knife events, and onDecoDropped() starts to accept
    // decorations.
    step = STEP_DECO;
    // Needed before the first decoration arrives: it measures the drop area that appendDeco()
    // tests against.
    cake->stopPaint();
    btnDone->setVisible(false);
    cake->setMouseEnabled(true);
    cake->setMouseChildren(true);
    tweenTo(objs, 0.5, {{"x", posObj["objs"].x - kListAside}},
            TweenOptions().ease(Ease::backIn(1.3)).onComplete(guard<CakeTask4>(&CakeTask4::onListOut)));
}

void CakeTask4::onListOut() {
    // The swap waits for the end of the slide out, when the list stands aside.
    objs->change();
    tweenTo(objs, 0.5, {{"x", posObj["objs"].x}},
            TweenOptions().delay(1).ease(Ease::backOut(1.3)).onComplete(guard<CakeTask4>(&CakeTask4::onListBack)));
}

void CakeTask4::onListBack() { objs->show(); }

void CakeTask4::secondDone() {
    showStarsAt({cake->x(), cake->y()}, true);
    stopPulse();
    step = STEP_END;
    btnDone->setVisible(false);
    objs->setMouseEnabled(false);
    objs->setMouseChildren(false);
    tweenTo(objs, 0.5, {{"x", posObj["objs"].x - kListAside}});
    // The background belongs to the parent clip; if the parent, "bg" or "hua" is missing, this
    // slide is skipped and the step still ends.
    if (auto* task = view->parent()) {
        if (auto bg = task->getChild<engine::DisplayObjectContainer>("bg")) {
            if (auto hua = bg->getChildByName("hua")) tweenTo(hua, 0.3, {{"x", kHuaOutX}});
        }
    }
    LogApp::getInstance()->logEvent("蛋糕4结束");
    taskComplete();
    // The plate shows the cake as it is now; the completion call above only
    // asks for a sound, whose end comes in a later frame.
    if (auto picture = cake->getBmp()) {
        // The picture and its corner belong together: the eating plate uses both coordinates, the
        // hall plate only y.
        GameData::cake = picture->bitmapData;
        GameData::cakeAt = {picture->x(), picture->y()};
    }
}

void CakeTask4::unlisten() {
    // Besides making a second call harmless, this guards `objs`, which is known to exist only once
    // onListIn() has run.
    if (!listening_) return;
    listening_ = false;
    objs->removeEventListener(CakeDecos::CAKE_KNIFE, &CakeTask4::onKnife, this);
    objs->removeEventListener(CakeDecos::DECO_DROPPED, &CakeTask4::onDecoDropped, this);
    view->removeEventListener(PaintCream::PAINT_COMPLETE, &CakeTask4::onPaintComplete, this);
}

void CakeTask4::onDestroy() {
    // Comes first, so nothing sent while the list and the cake are torn down reaches this task.
    unlisten();
    stopPulse();
    if (objs) objs->destroy();
    if (cake) cake->destroy();
}

}  // namespace game
