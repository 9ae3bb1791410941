/*
 * Fills macarons one by one with a tool that follows the pointer. A press starts a hold, moves
 * near the filling layer raise its alpha, and endHold closes the hold after either a release or a
 * completed fill. A completed fill continues through the lid's landing, the plate's exit and its
 * return, which unlocks input for the next macaron. idxs collects the fillings and its size
 * decides when the step ends; holding_ keeps a single hold active at a time.
 */
#include "game/ui/makalong/MaKaLongTask5.hpp"

#include <cmath>
#include <string>

#include "engine/display/Stage.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;
}  // namespace

void MaKaLongTask5::setup() {
    retrieveView({{"plante", plante}, {"jiangliao", jiangliao}, {"list", list}});
    savePos(plante, list);
    colorIdx = TaskMaKaLong::colorOf(extraData);
    if (plante) {
        baseView = plante->getChild<engine::MovieClip>("baseView");
        coverView = plante->getChild<engine::MovieClip>("coverView");
        fillLayer = plante->getChild<engine::MovieClip>("jiangliao");
        plante->setX(plante->x() + 1920);
        tweenTo(plante, 0.5, {{"x", posObj["plante"].x}}, TweenOptions().delay(1));
    }
    if (baseView) baseView->gotoAndStop(colorIdx);
    if (coverView) {
        coverView->gotoAndStop(colorIdx);
        coverView->setVisible(false);
    }
    if (fillLayer) fillLayer->gotoAndStop(NO_FILLING_FRAME);
    if (jiangliao) jiangliao->gotoAndStop(1);
    if (list) {
        list->setX(list->x() - 960);
        tweenTo(list, 0.5, {{"x", posObj["list"].x}},
                TweenOptions().delay(2).onComplete(guard<MaKaLongTask5>(&MaKaLongTask5::onListIn)));
    }
}

std::shared_ptr<engine::DisplayObject> MaKaLongTask5::item(int n) const {
    return list ? list->getChildByName("o" + std::to_string(n)) : nullptr;
}

std::shared_ptr<engine::DisplayObject> MaKaLongTask5::stageObject() const {
    engine::Stage* stage = view->stage();
    // Listeners are attached through a shared pointer, so the raw stage pointer is turned into
    // one; off the stage the result is null and a press does nothing.
    return stage ? stage->shared_from_this() : nullptr;
}

void MaKaLongTask5::onListIn() {
    LogApp::getInstance()->logEvent("马卡龙step5开始");
    for (int n = 1; n <= FILLINGS; ++n) {
        auto o = item(n);
        if (!o) continue;
        BtnEffect::create(o);
        // n is captured by value, so each item reports its own number.
        listenPointer(o, "mouseDown", [this, n](engine::PointerEvent& e) { onPress(n, e); });
    }
}

void MaKaLongTask5::setItemsTouchable(bool on) {
    if (list) list->setMouseChildren(on);
}

void MaKaLongTask5::onPress(int n, engine::PointerEvent& e) {
    // While one item is held, a press by another finger is ignored.
    if (holding_ || !jiangliao || !fillLayer) return;
    auto stage = stageObject();
    if (!stage) return;
    holding_ = true;
    held_ = n;
    engine::tween::killTweensOf(jiangliao);
    jiangliao->setPosition(view->globalToLocal({e.stageX, e.stageY}));
    jiangliao->gotoAndStop(n);
    jiangliao->setVisible(true);
    // The list stays locked until the tool is back after a release, or until the new plate is in
    // after a fill.
    setItemsTouchable(false);
    if (auto o = item(n)) o->setVisible(false);
    tweenTo(jiangliao, 0.2, {{"rotation", TOOL_ROTATION}});
    // A filling begun earlier on this macaron is cleared.
    fillLayer->gotoAndStop(n);
    fillLayer->setAlpha(0);
    // Listening on the stage keeps the drag going when the pointer leaves the list.
    listenPointer(stage, "mouseMove", &MaKaLongTask5::onMove);
    listenPointer(stage, "mouseUp", &MaKaLongTask5::onUp);
}

void MaKaLongTask5::onMove(engine::PointerEvent& e) {
    if (!holding_) return;
    jiangliao->setPosition(view->globalToLocal({e.stageX, e.stageY}));
    // The tip goes from the tool's space through global space into the plate's, where the filling
    // layer's x and y are given.
    const engine::Point tip = plante->globalToLocal(jiangliao->localToGlobal(TIP));
    if (std::hypot(tip.x - fillLayer->x(), tip.y - fillLayer->y()) >= TIP_RADIUS) return;
    // From 0, four moves in reach give about 0.8, which is not enough; the fifth gives about 1.0
    // and passes FILL_DONE.
    fillLayer->setAlpha(fillLayer->alpha() + FILL_STEP);
    if (fillLayer->alpha() > FILL_DONE) completeFill();
}

void MaKaLongTask5::onUp(engine::PointerEvent&) {
    // After a completed fill the hold is already over, so a late release must not end it again.
    if (holding_) endHold(false);
}

void MaKaLongTask5::endHold(bool filled) {
    holding_ = false;
    if (auto stage = stageObject()) {
        unlistenPointer(stage.get(), "mouseMove");
        unlistenPointer(stage.get(), "mouseUp");
    }
    engine::tween::killTweensOf(jiangliao);
    auto o = item(held_);
    // The item's position is relative to the list, so the list's offset is added: an item at (40,
    // 300) in a list at (100, 50) is at (140, 350) in the view. Without an item the tool stays
    // where it is.
    const engine::Point home = o ? engine::Point{o->x() + list->x(), o->y() + list->y()} : engine::Point{jiangliao->x(), jiangliao->y()};
    tweenTo(jiangliao, 0.2, {{"x", home.x}, {"y", home.y}, {"rotation", 0}},
            TweenOptions().onComplete(guard<MaKaLongTask5>([o, filled](MaKaLongTask5& s) {
                s.jiangliao->setVisible(false);
                if (o) o->setVisible(true);
                if (!filled) s.setItemsTouchable(true);
            })));
}

void MaKaLongTask5::completeFill() {
    fillLayer->setAlpha(1);
    // onPress set the tool to frame n, so the current frame is the number of the filling used.
    idxs.push_back(jiangliao->currentFrame());
    endHold(true);
    if (!coverView) return;
    coverView->setPosition(-122, -64);
    coverView->setRotation(-23);
    coverView->setVisible(true);
    tweenTo(coverView, 0.5, {{"x", 43}, {"y", -94}, {"rotation", 0}},
            TweenOptions().onComplete(guard<MaKaLongTask5>(&MaKaLongTask5::onLidLanded)));
}

void MaKaLongTask5::onLidLanded() {
    view->setMouseChildren(false);
    // The new filling is already counted: sizes 1 and 2 bring the plate round again, 3 ends the
    // step.
    if (static_cast<int>(idxs.size()) < MACARONS) {
        showStarsAt({770, 510}, true);
        tweenTo(plante, 0.5, {{"x", plante->x() + 1920}},
                TweenOptions().delay(1).onComplete(guard<MaKaLongTask5>(&MaKaLongTask5::onPlateOut)));
        return;
    }
    showStarsAt({770, 510}, false);
    // Stored as a std::vector<int>; step 6 reads it back by exactly that type, so both must change
    // together.
    if (extraData) (*extraData)[TaskMaKaLong::JIANG_LIAO] = idxs;
    showStarsAt({plante->x(), plante->y()}, true);
    LogApp::getInstance()->logEvent("马卡龙step5结束");
    taskComplete();
}

// The plate is emptied here, while it is away from its place, so the filling and lid are not seen
// to vanish.
void MaKaLongTask5::onPlateOut() {
    fillLayer->setAlpha(0);
    coverView->setVisible(false);
    tweenTo(plante, 0.5, {{"x", posObj["plante"].x}},
            TweenOptions().onComplete(guard<MaKaLongTask5>(&MaKaLongTask5::onPlateBack)));
}

// Lifts two separate locks: onLidLanded turned off the whole view, and onPress the list.
void MaKaLongTask5::onPlateBack() {
    view->setMouseChildren(true);
    setItemsTouchable(true);
}

}  // namespace game
