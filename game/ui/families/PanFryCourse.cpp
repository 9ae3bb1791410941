/*
 * Gathers a dish's clips and Config values into one PanFryMember row and runs the whole fry as a
 * single PanFry built from it. setup() has a fixed order: find the clips, save their places, hide
 * or move them, let the dish prepare its own, and only then build the row, which reads both clips
 * and saved places. After that the class arms the knob once, forwards ticks, and ends the step
 * when the fry calls back.
 */
#include "game/ui/families/PanFryCourse.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/presets/HotAirPresets.hpp"

namespace game {

PanFryCourse::PanFryCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void PanFryCourse::setup() {
    const auto& names = config_.names;
    std::shared_ptr<engine::MovieClip> knobHolder;
    if (names.knobHolder.empty())
        retrieveView({{"switcher", switcher}});
    else
        retrieveView({{names.knobHolder, knobHolder}});
    retrieveView({{"t_butter", t_butter},
                  {"butterAni", butterAni},
                  {"butter", butter},
                  {"hotButter", hotButter},
                  {names.food, food},
                  {"chanZi", chanZi}});
    // With a holder the knob sits one level down, and the cast leaves it null if that child is
    // absent or no MovieClip. Without a holder the knob was already found above and stays as it
    // is.
    if (knobHolder) switcher = std::dynamic_pointer_cast<engine::MovieClip>(knobHolder->getChildByName("switcher"));
    if (butterAni) butterAniButter = std::dynamic_pointer_cast<engine::MovieClip>(butterAni->getChildByName("butter"));
    if (chanZi) hit = chanZi->getChildByName(names.hit);
    // Saved before setProps() touches the pack, because butterPackRow() and panFryRow() read these
    // places back from posObj as the homes.
    savePos(t_butter, food, chanZi);

    hideObjs(food, butter, butterAni, hotButter, chanZi);
    setProps(t_butter, {{"dx", 1920}, {"visible", false}});
    // Has to come before PanFry::create(), whose row calls the dish's cookedLayers() and may need
    // clips found here.
    setUpDish();
    step = STEP_BUTTER;
    // Arming from setup() blocks the view itself as well as its children; otherwise only the
    // children are blocked. onArm() lifts the same blocks.
    if (config_.arming.fromSetup) view->setMouseEnabled(false);
    view->setMouseChildren(false);

    panFry = PanFry::create(view, panFryRow(), weakSelf<SubTaskBase>(), guard<PanFryCourse>(&PanFryCourse::onFried));
    stove = panFry->stove();
    butterPack = panFry->pack();
    melt = panFry->melt();
    fry = panFry->fry();
    // This and the opposite test in start() read the same flag, so just one of the two schedules
    // onArm().
    if (config_.arming.fromSetup) delayedCall(config_.arming.delaySec, guard<PanFryCourse>(&PanFryCourse::onArm));
}

void PanFryCourse::start() {
    if (!config_.arming.fromSetup) delayedCall(config_.arming.delaySec, guard<PanFryCourse>(&PanFryCourse::onArm));
}

StoveSwitchMember PanFryCourse::switchRow() {
    StoveSwitchMember m;
    m.knob = switcher;
    m.hint = StoveSwitchMember::ClickHint{config_.labels.knobHint, 1000, config_.labels.knobHintOwner};
    m.analytics = config_.labels.analytics;
    return m;
}

ReleaseDropMember PanFryCourse::butterPackRow() {
    ReleaseDropMember m;
    m.clip = t_butter;
    // find() leaves posObj unchanged when no place was saved, and the row keeps its default home.
    // The flight goes to the marker below; the home is its goal only if that clip is null.
    if (auto it = posObj.find("t_butter"); it != posObj.end()) m.home = it->second;
    m.flight.marker = butterAni;
    m.flight.sec = 0.3;
    return m;
}

ButterMeltMember PanFryCourse::meltRow() {
    return presets::butterInPan(butter, hotButter, config_.labels.meltHintOwner);
}

SpatulaFryMember PanFryCourse::fryRow() {
    const auto& f = config_.frying;
    SpatulaFryMember m;
    m.tool = chanZi;
    m.hit = hit;
    m.food = food;
    m.bounds = f.bounds;
    m.doneAt = f.doneAt;
    m.layers = cookedLayers();
    // Takes the pool's position as it is while the row is built, or a default point when there is
    // no pool clip.
    m.hotAir = presets::hotAir(hotButter ? engine::Point{hotButter->x(), hotButter->y()} : engine::Point{});
    return m;
}

PanFryMember PanFryCourse::panFryRow() {
    // The pack comes from the right, tips its butter to the pan's centre,
    // the food falls in, the spatula slides in: PanFryMember's defaults.
    PanFryMember m;
    m.stove = switchRow();
    m.pack = butterPackRow();
    m.tipping.clip = butterAni;
    m.tipping.butter = butterAniButter;
    m.melt = meltRow();
    m.food.clip = food;
    // Looked up by the configured food name; operator[] adds a default place if none was saved
    // under it.
    m.food.homeY = posObj[config_.names.food].y;
    m.spatula.home = posObj["chanZi"];
    m.spatula.fryFromLastMelt = config_.frying.fromLastMelt;
    m.fry = fryRow();
    return m;
}

// Touches are let through again before the knob is armed, so it can be pressed as soon as it
// waits.
void PanFryCourse::onArm() {
    if (config_.arming.fromSetup) view->setMouseEnabled(true);
    view->setMouseChildren(true);
    panFry->arm();
}

void PanFryCourse::tick(const TickInfo& info) {
    if (isDestroyed()) return;
    if (panFry) panFry->tick(info);
}

// Called by PanFry at the end of the frying. The stars are skipped without a pool clip, but the
// end event and the completion still follow, with taskComplete() last.
void PanFryCourse::onFried() {
    if (hotButter) showStarsAt({hotButter->x(), hotButter->y()}, true);
    LogApp::getInstance()->logEvent(config_.labels.endEvent);
    taskComplete();
}

void PanFryCourse::onDestroy() {
    if (panFry) panFry->destroy();
}

}  // namespace game
