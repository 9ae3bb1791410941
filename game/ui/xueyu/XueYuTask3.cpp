#include "game/ui/xueyu/XueYuTask3.hpp"

#include "engine/tween/Ease.hpp"
#include "game/LogApp.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/SauceChoicePresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

void XueYuTask3::setup() {
    retrieveView({{"diskView", diskView},
                  {"tools", tools},
                  {"dao", dao},
                  {"btnDone", btnDone},
                  {"coffee", coffee},
                  {"chazi", chazi}});
    if (diskView) {
        jiang = std::dynamic_pointer_cast<engine::MovieClip>(diskView->getChildByName("jiang"));
        if (auto jiangC = std::dynamic_pointer_cast<engine::MovieClip>(diskView->getChildByName("jiangC")))
            container = std::dynamic_pointer_cast<engine::MovieClip>(jiangC->getChildByName("container"));
    }
    savePos(diskView, tools, dao, coffee, chazi);
    hideObjs(coffee, chazi, tools);
    // The family puts the plate 1000 px below its home as it comes.
    setProps(diskView, {{"alpha", 0}});
    sauce = SauceChoice::create(view, sauceRow(), guard<XueYuTask3>(&XueYuTask3::onDone));
    step = STEP_READY;
}

SauceChoiceMember XueYuTask3::sauceRow() {
    SauceChoiceMember m = presets::sauceOnPlate(diskView, jiang, container, dao, tools, btnDone);
    m.choice.write = [](int n) { GameData::xueYuType = n; };
    // The plate rises at once and the tray follows a second later, both
    // fading in.
    m.intro.toolsDx = -1000;
    m.intro.toolsDelaySec = 1;
    m.intro.toolsSec = 0.5;
    m.intro.dishDy = 1000;
    m.intro.dishDelaySec = 0;
    m.intro.fromAlpha = 0;
    // The cod's bottle leans forward over the plate and stands up beside it;
    // its sauce drops further left.
    m.pour.rotation = -24;
    m.pour.carryRotation = 0;
    m.blob.offset = {-80, 40};
    m.labels.end = "香煎鳕鱼step3结束";
    return m;
}

void XueYuTask3::start() {
    LogApp::getInstance()->logEvent(START_LABEL);
    sauce->begin();
}

void XueYuTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    if (sauce->isDone()) step = STEP_END;
    else if (sauce->step() == SauceChoice::Step::Dao) step = STEP_DAO;
    else if (sauce->choice() > 0) step = STEP_END;
}

void XueYuTask3::onDone() {
    step = STEP_END;
    // Done confirms what the plate shows: its sauce layer's frame, the last pick.
    if (jiang) GameData::xueYuType = jiang->currentFrame();
    slideHome(coffee, 0);
    slideHome(chazi, 0.2);
    showStarsAt(sauce->member().done.starsAt);
    taskComplete();
}

void XueYuTask3::slideHome(const std::shared_ptr<engine::MovieClip>& clip, double delaySec) {
    if (!clip) return;
    const Place& home = posObj[clip->name()];
    clip->setPosition(home.x + 800, home.y);
    clip->setAlpha(0);
    clip->setVisible(true);
    tweenTo(clip, 0.2, {{"x", home.x}, {"alpha", 1}}, TweenOptions().delay(delaySec).ease(Ease::backOut(1.4)));
}

void XueYuTask3::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
