/*
 * Runs the piping of shells from a dragged bag. setup moves the tray and bag away from their saved
 * places and tweens them back; the drag exists only once the bag has arrived. Holding the bag
 * switches on a tick listener, checkPiping, which takes shells out of uncompleteIdxs and hands
 * each to pipe. When that list is empty finishPiping removes the drag, sends the bag away and
 * centres the tray, and only then is the step completed.
 */
#include "game/ui/makalong/MaKaLongTask3.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/support/getTimer.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;

// Gives null for a missing tray as well as a missing shell, so callers need one test.
std::shared_ptr<engine::MovieClip> shell(const std::shared_ptr<engine::MovieClip>& tray, int n) {
    return tray ? tray->getChild<engine::MovieClip>("o" + std::to_string(n)) : nullptr;
}
}  // namespace

void MaKaLongTask3::setup() {
    retrieveView({{"mianHu", mianHu}, {"objs", objs}});
    // The home places must be saved before the shifts below, because the entry tweens and the
    // bag's return aim at them.
    savePos(mianHu, objs);
    colorIdx = TaskMaKaLong::colorOf(extraData);
    uncompleteIdxs.clear();
    for (int i = 1; i <= SHELLS; ++i) uncompleteIdxs.push_back(i);
    if (mianHu) {
        mianHu->setX(mianHu->x() + 1000);
        if (auto obj = mianHu->getChild<engine::MovieClip>("obj")) obj->gotoAndStop(colorIdx);
    }
    if (objs) {
        objs->setY(objs->y() + 1000);
        for (int i = 1; i <= SHELLS; ++i) {
            if (auto o = shell(objs, i)) {
                o->gotoAndStop(colorIdx);
                o->setScaleX(0);
                o->setScaleY(0);
            }
        }
        // The tray starts at 1 s and settles at 1.5 s; the bag starts at 2 s and arrives at 2.5 s,
        // which is when dragging begins.
        tweenTo(objs, 0.5, {{"y", posObj["objs"].y}}, TweenOptions().delay(1).ease(Ease::backOut(1)));
    }
    if (mianHu)
        tweenTo(mianHu, 0.5, {{"x", posObj["mianHu"].x}},
                TweenOptions().delay(2).ease(Ease::backOut(1)).onComplete(
                    guard<MaKaLongTask3>(&MaKaLongTask3::onBagArrived)));
}

void MaKaLongTask3::onBagArrived() {
    LogApp::getInstance()->logEvent("马卡龙step3开始");
    dragCallback = std::make_shared<DragCallback>(
        std::weak_ptr<DragCallbackListener>(std::static_pointer_cast<MaKaLongTask3>(shared_from_this())));
    dragCtrller = DragCtrller::create(mianHu, dragCallback);
    lastDid = 0;
}

void MaKaLongTask3::onTouchAfter(DragCtrller&) {
    if (isDestroyed() || !mianHu) return;
    // The bag may be caught on its way home; without this the old tween would go on pulling it
    // from the finger.
    engine::tween::killTweensOf(mianHu);
    tweenTo(mianHu, 0.2, {{"rotation", GRAB_ROTATION}});
    listenTicks(true);
}

void MaKaLongTask3::onStopAfter(DragCtrller&) {
    if (isDestroyed() || !mianHu) return;
    engine::tween::killTweensOf(mianHu);
    listenTicks(false);
    const Place& home = posObj["mianHu"];
    tweenTo(mianHu, 0.5, {{"x", home.x}, {"y", home.y}, {"rotation", home.rotation}});
}

// Calls that change nothing return early, so additions and removals stay paired and onDestroy may
// switch off a listener that was never on.
void MaKaLongTask3::listenTicks(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto self = std::static_pointer_cast<MaKaLongTask3>(shared_from_this());
    if (on) Ticker::getInstance().addListener(&MaKaLongTask3::checkPiping, self);
    else Ticker::getInstance().removeListener(&MaKaLongTask3::checkPiping, self);
}

void MaKaLongTask3::checkPiping(const TickInfo&) {
    if (isDestroyed() || !listening_ || !mianHu || !objs) return;
    const std::uint32_t now = getTimer();
    // The unsigned difference stays right when the clock wraps round.
    if (now - lastDid < PIPE_GAP_MS) return;
    const engine::Point nozzle = objs->globalToLocal(mianHu->localToGlobal(NOZZLE));
    // Walks from the back of the ascending list, so where two shells are in reach the higher
    // number wins.
    for (auto it = uncompleteIdxs.rbegin(); it != uncompleteIdxs.rend(); ++it) {
        auto o = shell(objs, *it);
        if (!o || std::hypot(o->x() - nozzle.x, o->y() - nozzle.y) >= PIPE_RADIUS) continue;
        lastDid = now;
        const int n = *it;
        // A reverse iterator's base is one past its element, so the next one's base is the element
        // itself: at 3 in {1, 2, 3}, it.base() is the end and next(it).base() points to 3. The
        // erase invalidates the iterator, hence n is copied first and the loop is left.
        uncompleteIdxs.erase(std::next(it).base());
        pipe(n);
        break;
    }
    if (uncompleteIdxs.empty()) finishPiping();
}

void MaKaLongTask3::pipe(int n) {
    if (auto obj = mianHu->getChild<engine::MovieClip>("obj")) {
        engine::tween::killTweensOf(obj);
        tweenTo(obj, 0.3, {{"scaleX", 0.7}, {"scaleY", 0.9}},
                TweenOptions().onComplete(guard<MaKaLongTask3>([obj](MaKaLongTask3& s) {
                    s.tweenTo(obj, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, TweenOptions().delay(0.3).ease(Ease::backOut(2)));
                })));
    }
    // The delay equals the length of the bag's squeeze, so the shell starts to swell as the
    // squeeze ends.
    if (auto o = shell(objs, n)) tweenTo(o, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, TweenOptions().delay(0.3));
    SoundCtrller::getInstance()->showFx("fx_ji_mian_hu", 1, {}, true);
}

void MaKaLongTask3::finishPiping() {
    listenTicks(false);
    dropDrag();
    // Clears a tilt or homeward tween still running, which would compete with the exit.
    engine::tween::killTweensOf(mianHu);
    tweenTo(mianHu, 1, {{"x", mianHu->x() + 1920}});
    // The delay matches the bag's one-second exit, so the tray moves after the bag has gone.
    tweenTo(objs, 0.5, {{"x", 960}},
            TweenOptions().delay(1).onComplete(guard<MaKaLongTask3>(&MaKaLongTask3::onTrayCentred)));
}

void MaKaLongTask3::onTrayCentred() {
    showStarsAt({objs->x(), objs->y()}, true);
    LogApp::getInstance()->logEvent("马卡龙step3结束");
    taskComplete();
}

void MaKaLongTask3::dropDrag() {
    if (dragCtrller) dragCtrller->stop()->destroy();
    dragCtrller.reset();
    if (dragCallback) dragCallback->destroy();
    dragCallback.reset();
}

void MaKaLongTask3::onDestroy() {
    listenTicks(false);
    dropDrag();
}

}  // namespace game
