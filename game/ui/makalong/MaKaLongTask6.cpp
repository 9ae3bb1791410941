/*
 * Has the player decorate macarons on one plate and then presents them together. setup reads the
 * colour and fillings left by earlier steps and starts a DecoPick, which calls onDone after each
 * choice. Until enough choices are in idxs, the plate leaves, is refilled by onPlateDown and
 * returns before the pick goes on. The last choice writes the results to GameData, dresses the
 * finished dish and runs the closing moves through onPlateOut and onDishUp.
 */
#include "game/ui/makalong/MaKaLongTask6.hpp"

#include <any>
#include <string>

#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/ui/tasks/TaskMaKaLong.hpp"
#include "game/vo/GameData.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
constexpr double kHuaOutX = -756;
constexpr double kDishY = 545;
}  // namespace

// Sets the four parts of one macaron by frame number; parts that are absent are skipped, so it
// serves both the plate and the finished dish.
void MaKaLongTask6::dress(const engine::MovieClip& macaron, int color, int filling, int deco) {
    auto frame = [&](const char* name, int f) {
        if (auto c = macaron.getChild<engine::MovieClip>(name)) c->gotoAndStop(f);
    };
    frame("baseView", color);
    frame("coverView", color);
    frame("jiangliao", filling);
    frame("decos", deco);
}

// k counts from 0; a missing entry falls back to filling 1, so incomplete shared data still gives
// a valid index.
int MaKaLongTask6::fillingOf(std::size_t k) const { return k < jiangliaos.size() ? jiangliaos[k] : 1; }

void MaKaLongTask6::setup() {
    retrieveView({{"objs", objs}, {"plante", plante}, {"btnDone", btnDone}, {"completedView", completedView}});
    savePos(plante, objs, btnDone);
    colorIdx = TaskMaKaLong::colorOf(extraData);
    if (extraData) {
        // The pointer form of any_cast gives null on another type instead of throwing; jiangliaos
        // then stays empty and fillingOf answers 1.
        if (auto it = extraData->find(TaskMaKaLong::JIANG_LIAO); it != extraData->end())
            if (const auto* v = std::any_cast<std::vector<int>>(&it->second)) jiangliaos = *v;
    }
    if (plante) mkl = plante->getChild<engine::MovieClip>("mkl");
    if (mkl) dress(*mkl, colorIdx, fillingOf(0), NO_DECO_FRAME);
    if (btnDone) BtnEffect::create(btnDone);
    if (completedView) completedView->setVisible(false);
    // decoRow reads mkl and the saved place of btnDone, so it must come after both are set.
    pick = DecoPick::create(view, decoRow(), guard<MaKaLongTask6>(&MaKaLongTask6::onDone));
    pick->begin();
}

DecoPickMember MaKaLongTask6::decoRow() {
    DecoPickMember m;
    m.list = objs;
    m.product = plante;
    m.layer = mkl ? mkl->getChild<engine::MovieClip>("decos") : nullptr;
    m.toppings = DECOS;
    m.noneFrame = NO_DECO_FRAME;
    m.done.btn = btnDone;
    m.done.homeX = posObj["btnDone"].x;
    m.startLabel = "马卡龙step6开始";
    return m;
}

void MaKaLongTask6::onDone() {
    // After this the size of idxs is also the zero-based index of the next macaron: after the
    // first Done it is 1, and fillingOf(1) is the second filling.
    idxs.push_back(pick->recorded());
    if (static_cast<int>(idxs.size()) < MACARONS) {
        tweenTo(plante, 0.5, {{"y", plante->y() + PLATE_DY}},
                TweenOptions().onComplete(guard<MaKaLongTask6>(&MaKaLongTask6::onPlateDown)));
        return;
    }
    GameData::mkl_colorIdx = colorIdx;
    GameData::mkl_jiangliao = jiangliaos;
    GameData::mkl_decos = idxs;
    if (completedView) {
        // Clips count from 1 and the vectors from 0, so mkl2 takes fillingOf(1) and idxs[1]. idxs
        // holds MACARONS entries by now, which makes the direct index valid.
        for (int i = 1; i <= MACARONS; ++i)
            if (auto m = completedView->getChild<engine::MovieClip>("mkl" + std::to_string(i)))
                dress(*m, colorIdx, fillingOf(static_cast<std::size_t>(i - 1)), idxs[static_cast<std::size_t>(i - 1)]);
    }
    if (objs) tweenTo(objs, 0.5, {{"alpha", 0}, {"x", objs->x() - 900}});
    tweenTo(plante, 0.5, {{"y", plante->y() + PLATE_DY}},
            TweenOptions().onComplete(guard<MaKaLongTask6>(&MaKaLongTask6::onPlateOut)));
}

void MaKaLongTask6::onPlateDown() {
    const double home = posObj["plante"].y;
    // The plate left downwards and re-enters from above: with home at 500 it went to 1940, jumps
    // to -940 and drops back to 500.
    plante->setY(home - PLATE_DY);
    if (mkl) {
        if (auto d = mkl->getChild<engine::MovieClip>("decos")) d->gotoAndStop(NO_DECO_FRAME);
        if (auto j = mkl->getChild<engine::MovieClip>("jiangliao")) j->gotoAndStop(fillingOf(idxs.size()));
    }
    tweenTo(plante, 0.5, {{"y", home}},
            TweenOptions().ease(Ease::backOut(1)).onComplete(guard<MaKaLongTask6>([](MaKaLongTask6& s) {
                // The next pick waits until the plate has landed with its decoration cleared.
                s.pick->next();
            })));
}

void MaKaLongTask6::onPlateOut() {
    if (objs) objs->setVisible(false);
    if (completedView) {
        // Placed PLATE_DY lower before it is shown, so that it rises into view.
        completedView->setY(completedView->y() + PLATE_DY);
        completedView->setVisible(true);
        tweenTo(completedView, 0.5, {{"y", kDishY}},
                TweenOptions().onComplete(guard<MaKaLongTask6>(&MaKaLongTask6::onDishUp)));
    }
    // The background belongs to the view's parent; if any link of the chain is absent, only this
    // slide is left out.
    if (auto* task = view->parent()) {
        if (auto bg = task->getChild<engine::DisplayObjectContainer>("bg"))
            if (auto hua = bg->getChildByName("hua")) tweenTo(hua, 0.3, {{"x", kHuaOutX}});
    }
}

void MaKaLongTask6::onDishUp() {
    showStarsAt({951, kDishY}, true);
    LogApp::getInstance()->logEvent("马卡龙step6结束");
    taskComplete();
}

void MaKaLongTask6::onDestroy() {
    if (pick) pick->destroy();
}

}  // namespace game
