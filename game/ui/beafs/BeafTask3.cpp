/*
 * Wires the steak's plate, knife and tools into a SauceChoice, which then runs the step. setup()
 * finds the clips, builds the helper from sauceRow() and begins it at once; tick() drives it and
 * copies its progress into step; onDone() shows the stars and completes the task.
 */
#include "game/ui/beafs/BeafTask3.hpp"

#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/SauceChoicePresets.hpp"

namespace game {

void BeafTask3::setup() {
    retrieveView({{"plante", plante}, {"dao", dao}, {"tools", tools}, {"btnDone", btnDone}});
    if (plante) {
        jiangliao = std::dynamic_pointer_cast<engine::MovieClip>(plante->getChildByName("jiangliao"));
        if (auto jiang = std::dynamic_pointer_cast<engine::MovieClip>(plante->getChildByName("jiang")))
            container = std::dynamic_pointer_cast<engine::MovieClip>(jiang->getChildByName("container"));
    }
    savePos(plante, tools, dao);
    // sauceRow() takes the clips found above, so the lookups have to come first.
    sauce = SauceChoice::create(view, sauceRow(), guard<BeafTask3>(&BeafTask3::onDone));
    if (jiangliao) jiangliao->setVisible(false);
    step = STEP_SELECT;
    sauce->begin();
}

SauceChoiceMember BeafTask3::sauceRow() {
    const auto backOut = engine::tween::Ease::backOut(1.5);
    SauceChoiceMember m = presets::sauceOnPlate(plante, jiangliao, container, dao, tools, btnDone);
    // The chosen number goes into a static field, so it outlives this step.
    m.choice.write = [](int n) { GameData::beafType = n; };
    m.intro.toolsDx = -800;
    m.intro.toolsDelaySec = 2;
    m.intro.toolsSec = 0.5;
    m.intro.toolsEase = backOut;
    m.intro.dishDy = 1500;
    m.intro.dishDelaySec = 1;
    m.intro.dishEase = backOut;
    m.labels.start = "牛排step3开始";
    m.labels.picks = {"选择黑椒酱", "选择辣椒酱", "选择芥末酱"};
    // The steak pours down to the plate's bottom edge and its row leaves
    // further and slower, easing out.
    m.pour.zoneMaxY = 947;
    m.done.exitDx = -800;
    m.done.exitSec = 0.3;
    m.done.exitEase.reset();
    m.labels.end = "牛排step3结束";
    return m;
}

void BeafTask3::tick(const TickInfo& info) {
    if (isDestroyed() || !sauce) return;
    sauce->tick(info);
    // isDone() is asked first, so a finished choice reads as STEP_END. Otherwise the number is
    // cast unchanged, and the STEP_ constants must agree with SauceChoice's own numbering.
    if (sauce->isDone()) step = STEP_END;
    else step = static_cast<int>(sauce->step());
}

void BeafTask3::onDone() {
    step = STEP_END;
    showStarsAt(sauce->member().done.starsAt);
    taskComplete();
}

void BeafTask3::onDestroy() {
    if (sauce) sauce->destroy();
}

}  // namespace game
