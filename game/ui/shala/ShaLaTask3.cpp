#include "game/ui/shala/ShaLaTask3.hpp"

#include "game/vo/GameData.hpp"

namespace game {

void ShaLaTask3::setup() {
    retrieveView({{"bowl", bowl}, {"bottle", bottle}, {"tools", tools}, {"btnDone", btnDone}});
    if (bowl) jiang = std::dynamic_pointer_cast<engine::MovieClip>(bowl->getChildByName("jiang"));
    savePos(bowl, bottle, tools);
    // sauceRow copies the clip members, so the views and `jiang` must be looked up before this.
    sauce = SauceChoice::create(view, sauceRow(), guard<ShaLaTask3>(&ShaLaTask3::onDone));
    step = STEP_SELECT;
    sauce->begin();
}

SauceChoiceMember ShaLaTask3::sauceRow() {
    // The family's defaults are the salad's dressing.
    SauceChoiceMember m;
    m.dish = bowl;
    m.sauceLayer = jiang;
    m.pourer = bottle;
    m.tools = tools;
    m.btnDone = btnDone;
    m.choice.write = [](int n) { GameData::shala_jiangliao = n; };
    m.labels.start = "沙拉step3开始";
    m.done.dishExitX = 950;
    // The blobs drop from the bottle's spout, its origin, and fall on the
    // salad, not on the bowl's side or past its rim.
    m.blob.offset = {0, 0};
    m.pour.zoneRadius = 250;
    m.pour.zoneMinY = 490;
    m.pour.zoneMaxY = 620;
    m.labels.end = "沙拉step3结束";
    return m;
}

void ShaLaTask3::tick(const TickInfo& info) {
    // Before setup has run there is no sauce to drive.
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    step = static_cast<int>(sauce->step());
}

void ShaLaTask3::onDone() {
    showStarsAt(sauce->member().done.starsAt);
    taskComplete();
}

void ShaLaTask3::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
