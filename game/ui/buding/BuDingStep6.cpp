/*
 * Lets the player choose a topping through a DecoPick that starts as soon as set-up has built it.
 * Its callback stores the choice in GameData, sends the list away and then ends the step.
 */
#include "game/ui/buding/BuDingStep6.hpp"

#include "game/LogApp.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/vo/GameData.hpp"

namespace game {

void BuDingStep6::setup() {
    retrieveView({{"objs", objs}, {"productView", productView}, {"btnDone", btnDone}});
    // Must precede decoRow, which reads the saved x of btnDone.
    savePos(productView, objs, btnDone);
    if (productView) decos = productView->getChild<engine::MovieClip>("decos");
    if (btnDone) BtnEffect::create(btnDone);
    pick = DecoPick::create(view, decoRow(), guard<BuDingStep6>(&BuDingStep6::onDone));
    pick->begin();
}

DecoPickMember BuDingStep6::decoRow() {
    DecoPickMember m;
    m.list = objs;
    m.product = productView;
    m.layer = decos;
    m.toppings = TOPPINGS;
    m.noneFrame = NO_DECO_FRAME;
    m.done.btn = btnDone;
    m.done.homeX = posObj["btnDone"].x;
    m.startLabel = "焦糖布丁step6开始";
    m.readySec = 2;
    return m;
}

// The results go to the shared game state at once, before the list leaves.
void BuDingStep6::onDone() {
    const int frame = pick->recorded();
    // Both flags are rewritten on each choice, so an earlier one can't linger: frame 10 sets
    // hasLaJiao and clears hasJieMe, and frame 11 clears both.
    GameData::hasLaJiao = frame == CHILI;
    GameData::hasJieMe = frame == MUSTARD;
    GameData::budingType = frame;
    // Without a list there is no tween to wait for, so the step ends directly.
    if (!objs) {
        onListGone();
        return;
    }
    tweenTo(objs, 0.5, {{"alpha", 0}, {"x", objs->x() - 900}},
            engine::tween::TweenOptions().onComplete(guard<BuDingStep6>(&BuDingStep6::onListGone)));
}

void BuDingStep6::onListGone() {
    showStarsAt({1082, 608}, true);
    LogApp::getInstance()->logEvent("焦糖布丁step6结束");
    taskComplete();
}

void BuDingStep6::onDestroy() {
    if (pick) pick->destroy();
}

}  // namespace game
