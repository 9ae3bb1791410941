/*
 * Plays the fourth spaghetti step as a chain of callbacks. The setup records the clips' homes,
 * hides the pieces and builds the pan's drop and the sauce choice; the start then slides in the
 * plate and the pan. The pan's arrival enables its drop, the finished drop shows the meat sauce,
 * and that starts the choice, whose Done callback brings the side pieces and ends the task. The
 * step value decides whether ticks reach the choice.
 */
#include "game/ui/yimian/YiMianTask4.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/vo/GameData.hpp"
#include "game/ui/families/presets/SauceChoicePresets.hpp"

namespace game {

namespace {
using engine::tween::Ease;
using engine::tween::TweenOptions;
}  // namespace

void YiMianTask4::setup() {
    retrieveView({{"diskView", diskView},
                  {"rouJiangAni", rouJiangAni},
                  {"tools", tools},
                  {"dao", dao},
                  {"btnDone", btnDone},
                  {"coffee", coffee},
                  {"chazi", chazi}});
    if (diskView) {
        rouJiang = diskView->getChildByName("rouJiang");
        jiang = std::dynamic_pointer_cast<engine::MovieClip>(diskView->getChildByName("jiang"));
        if (auto jiangC = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(diskView->getChildByName("jiangC")))
            container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(jiangC->getChildByName("container"));
    }
    if (rouJiangAni) panJiang = rouJiangAni->getChildByName("jiang");
    // The homes must be saved before anything below shifts a clip: meatSauceRow, start and onDone
    // all read them back from posObj.
    savePos(tools, diskView, rouJiangAni, coffee, chazi);
    hideObjs(coffee, chazi, rouJiang, btnDone, rouJiangAni, tools);
    step = STEP_ROU_JIANG;
    // The sauce choice: the plate's layer on its empty frame, Done hidden and
    // listening, the bottles deaf until the tray is in.
    sauce = SauceChoice::create(view, sauceRow(), guard<YiMianTask4>(&YiMianTask4::onDone));
    if (diskView) setProps(diskView, {{"alpha", 0}, {"visible", true}, {"dy", 1000}});
    ReleaseDrop::Hooks hooks;
    hooks.onArrived = guard<YiMianTask4>(&YiMianTask4::onPanArrived);
    meatSauce = ReleaseDrop::create(view, meatSauceRow(), std::move(hooks));
}

// Reads the pan's home from posObj, so it gives the right row only after savePos has run.
ReleaseDropMember YiMianTask4::meatSauceRow() {
    ReleaseDropMember m;
    m.clip = rouJiangAni;
    m.home = posObj["rouJiangAni"];
    m.flight.target = engine::Point{1236, 113};
    m.flight.sec = 0.5;
    m.hint.enabled = true;
    m.hint.from = engine::Point{1652, 847};
    m.hint.to = {963, 563};
    m.hint.delayMs = 2000;
    m.hint.owner = "yimian4";
    return m;
}

SauceChoiceMember YiMianTask4::sauceRow() {
    SauceChoiceMember m = presets::sauceOnPlate(diskView, jiang, container, dao, tools, btnDone);
    m.choice.write = [](int n) { GameData::yimianType = n; };
    // This pourer's nozzle tip lies just below its origin.
    m.blob.offset = {5, 10};
    // The tray comes, fading in, once the meat sauce is on the plate (the
    // step begins the choice then), without a wait.
    m.intro.toolsDx = -1000;
    m.intro.toolsDelaySec = 0;
    m.intro.toolsSec = 0.5;
    m.intro.fromAlpha = 0;
    m.labels.end = "意面step4结束";
    return m;
}

void YiMianTask4::start() {
    if (diskView) tweenTo(diskView, 0.5, {{"alpha", 1}, {"y", posObj["diskView"].y}});
    if (!rouJiangAni) return;
    setProps(rouJiangAni, {{"dx", 1000}, {"alpha", 0}, {"visible", true}});
    // The plate's tween lasts 0.5 s and the pan waits 2 s, so the plate is in place first. The
    // drop is enabled only on completion, which keeps a drag from competing with this tween for
    // the pan's x.
    tweenTo(rouJiangAni, 0.5, {{"alpha", 1}, {"x", posObj["rouJiangAni"].x}},
            TweenOptions().delay(2).onComplete(guard<YiMianTask4>(&YiMianTask4::onPanIn)));
}

void YiMianTask4::onPanIn() { meatSauce->enable(); }

void YiMianTask4::onPanArrived() {
    if (panJiang) tweenTo(panJiang, 0.5, {{"alpha", 0}, {"x", -217}, {"y", 400}});
    // With no meat-sauce layer on the plate there is no fade to wait for, so the choice begins at
    // once instead of the step stalling here.
    if (!rouJiang) {
        onMeatSauceOnPlate();
        return;
    }
    // Alpha goes to zero before the layer becomes visible, so it never shows at full strength
    // ahead of its fade.
    rouJiang->setAlpha(0);
    rouJiang->setVisible(true);
    tweenTo(rouJiang, 0.5, {{"alpha", 1}},
            TweenOptions().delay(0.2).onComplete(guard<YiMianTask4>(&YiMianTask4::onMeatSauceOnPlate)));
}

void YiMianTask4::onMeatSauceOnPlate() {
    if (rouJiangAni) rouJiangAni->setVisible(false);
    step = STEP_SELECT;
    sauce->begin();
}

void YiMianTask4::tick(const TickInfo& info) {
    // The choice gets ticks only between onMeatSauceOnPlate and onDone; before that it has not
    // begun, and afterwards the step is STEP_END.
    if (isDestroyed() || step != STEP_SELECT) return;
    sauce->tick(info);
}

void YiMianTask4::onDone() {
    step = STEP_END;
    // The plate shows the layer's frame: the last pick.
    if (jiang) GameData::yimianType = jiang->currentFrame();
    const TweenOptions in = TweenOptions().ease(Ease::backOut(1.4));
    double delay = 0;
    for (const auto& o : {coffee, chazi}) {
        if (o) {
            const Place& home = posObj[o->name()];
            setProps(o, {{"visible", true}, {"alpha", 0}, {"x", home.x + 800}});
            tweenTo(o, 0.2, {{"x", home.x}, {"alpha", 1}}, TweenOptions(in).delay(delay));
        }
        // The delay grows even when a clip is absent, so the fork keeps its own slot: coffee
        // starts at 0 s, the fork at 0.2 s, just as the coffee's tween ends.
        delay += 0.2;
    }
    showStarsAt(sauce->member().done.starsAt);
    taskComplete();
}

void YiMianTask4::onDestroy() {
    // Either pointer is still null if setup never ran.
    for (const auto& f : std::initializer_list<std::shared_ptr<StepFamily>>{meatSauce, sauce})
        if (f) f->destroy();
}

}  // namespace game
