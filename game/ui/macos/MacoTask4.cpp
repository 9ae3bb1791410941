#include "game/ui/macos/MacoTask4.hpp"

#include "game/LogApp.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/SauceChoicePresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

void MacoTask4::setup() {
    retrieveView({{"diskView", diskView}, {"tools", tools}, {"dao", dao}, {"btnDone", btnDone}, {"coffee", coffee}});
    if (diskView) {
        jiang = diskView->getChild<engine::MovieClip>("jiang");
        if (auto jiangC = diskView->getChild<engine::MovieClip>("jiangC"))
            container = jiangC->getChild<engine::MovieClip>("container");
    }
    savePos(tools, diskView, coffee);
    hideObjs(coffee, tools);
    if (diskView) diskView->setAlpha(0);
    sauce = SauceChoice::create(view, sauceRow(), guard<MacoTask4>(&MacoTask4::onDone));
}

SauceChoiceMember MacoTask4::sauceRow() {
    // The plated-sauce values (bottle angles, area, blobs, return, exit) are
    // the shared ones; the clips, the result and the intro are the wrap's.
    SauceChoiceMember m = presets::sauceOnPlate(diskView, jiang, container, dao, tools, btnDone);
    m.choice.write = [](int n) { GameData::macoType = n; };
    m.intro.toolsDx = -1000;
    m.intro.toolsDelaySec = 1;
    m.intro.toolsSec = 0.5;
    m.intro.dishDy = 1000;
    m.intro.dishDelaySec = 0;
    m.intro.fromAlpha = 0;
    m.labels.end = "墨西哥卷step4结束";
    return m;
}

void MacoTask4::start() {
    LogApp::getInstance()->logEvent("墨西哥卷Step4开始");
    sauce->begin();
}

void MacoTask4::followSauce() {
    if (sauce->isDone()) step = STEP_END;
    else if (sauce->step() == SauceChoice::Step::Dao) step = STEP_DAO;
    else if (sauce->choice() > 0) step = STEP_END;
}

void MacoTask4::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    followSauce();
}

void MacoTask4::onDone() {
    step = STEP_END;
    // The plate shows the sauce the layer shows, the one of the last pick.
    if (jiang) GameData::macoType = jiang->currentFrame();
    if (coffee) {
        const Place& home = posObj["coffee"];
        coffee->setVisible(true);
        coffee->setAlpha(0);
        coffee->setX(home.x + 800);
        tweenTo(coffee, 0.2, {{"x", home.x}, {"alpha", 1}}, TweenOptions().ease(Ease::backOut(1.4)));
    }
    showStarsAt(sauce->member().done.starsAt);
    taskComplete();
}

void MacoTask4::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
