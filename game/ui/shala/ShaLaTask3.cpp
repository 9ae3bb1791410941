#include "game/ui/shala/ShaLaTask3.hpp"

#include "game/vo/GameData.hpp"

namespace game {

void ShaLaTask3::setup() {
    retrieveView({{"bowl", bowl}, {"bottle", bottle}, {"tools", tools}, {"btnDone", btnDone}});
    if (bowl) jiang = std::dynamic_pointer_cast<engine::MovieClip>(bowl->getChildByName("jiang"));
    savePos(bowl, bottle, tools);
    sauce = SauceChoice::create(view, sauceRow(), guard<ShaLaTask3>(&ShaLaTask3::onDone));
    step = STEP_SELECT;
    sauce->begin();
}

SauceChoiceMember ShaLaTask3::sauceRow() {
    SauceChoiceMember m;
    m.dish = bowl;
    m.sauceLayer = jiang;
    m.pourer = bottle;
    m.tools = tools;
    m.btnDone = btnDone;
    m.writeChoice = [](int n) { GameData::shala_jiangliao = n; };
    m.toolsDx = -1000;
    m.toolsDelaySec = 2;
    m.toolsSec = 0.5;
    m.startLabel = "沙拉step3开始";
    m.pickRotation = 131;
    m.carryRotation = 131;
    m.pourRotation = 0;
    m.zoneRadius = 400;
    m.zoneMaxY = 947;
    m.blobSymbol = "TPL_SHALA_JUICE";
    m.blobOffset = {-30, 30};
    m.alphaStep = 0.01;
    m.loopSound = "fx_jia_jiang";
    m.returnToTool = false;
    m.returnSec = 0.4;
    m.donePulseDelayMs = 2500;
    m.exitDx = -800;
    m.exitSec = 0.3;
    m.dishExitX = 950;
    m.starsAt = {950, 500};
    m.endLabel = "沙拉step3结束";
    return m;
}

void ShaLaTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    step = static_cast<int>(sauce->step());
}

void ShaLaTask3::onDone() {
    showStarsAt(sauce->member().starsAt);
    taskComplete();
}

void ShaLaTask3::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
