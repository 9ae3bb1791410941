#include "game/ui/beafs/BeafTask3.hpp"

#include "game/vo/GameData.hpp"

namespace game {

void BeafTask3::setup() {
    retrieveView({{"plante", plante}, {"dao", dao}, {"tools", tools}, {"btnDone", btnDone}});
    if (plante) {
        jiangliao = std::dynamic_pointer_cast<engine::MovieClip>(plante->getChildByName("jiangliao"));
        if (auto jiang = std::dynamic_pointer_cast<engine::MovieClip>(plante->getChildByName("jiang")))
            container = std::dynamic_pointer_cast<engine::MovieClip>(jiang->getChildByName("container"));
    }
    savePos(plante, tools, dao);
    sauce = SauceChoice::create(view, sauceRow(), guard<BeafTask3>(&BeafTask3::onDone));
    if (jiangliao) jiangliao->setVisible(false);
    step = STEP_SELECT;
    sauce->begin();
}

SauceChoiceMember BeafTask3::sauceRow() {
    const auto backOut = engine::tween::Ease::backOut(1.5);
    SauceChoiceMember m;
    m.dish = plante;
    m.sauceLayer = jiangliao;
    m.blobLayer = container;
    m.pourer = dao;
    m.tools = tools;
    m.btnDone = btnDone;
    m.writeChoice = [](int n) { GameData::beafType = n; };
    m.chiliChoice = 2;
    m.mustardChoice = 3;
    m.toolsDx = -800;
    m.toolsDelaySec = 2;
    m.toolsSec = 0.5;
    m.toolsEase = backOut;
    m.dishDy = 1500;
    m.dishDelaySec = 1;
    m.dishEase = backOut;
    m.startLabel = "牛排step3开始";
    m.pickLabels = {"选择黑椒酱", "选择辣椒酱", "选择芥末酱"};
    m.pickRotation = 87.8;
    m.carryRotation = 88;
    m.pourRotation = 0;
    m.tiltSec = 0.2;
    m.zoneRadius = 510;
    m.zoneMaxY = 947;
    m.blobSymbol = "TPL_BEAF_JUICE";
    m.blobOffset = {-57, 45};
    m.blobAlpha = 0.9;
    m.blobStartScale = 0.3;
    m.blobScale = 1;
    m.blobScaleSpread = 0;
    m.blobGrowSec = 0.5;
    m.blobFadeSec = 0.8;
    m.alphaStep = 0.02;
    m.returnToTool = true;
    m.returnSec = 0.5;
    m.returnRotation = 88;
    m.exitDx = -800;
    m.exitSec = 0.3;
    m.starsAt = {950, 500};
    m.endLabel = "牛排step3结束";
    return m;
}

void BeafTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    if (sauce->isDone()) step = STEP_END;
    else step = static_cast<int>(sauce->step());
}

void BeafTask3::onDone() {
    step = STEP_END;
    showStarsAt(sauce->member().starsAt);
    taskComplete();
}

void BeafTask3::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
