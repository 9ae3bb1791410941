/*
 * Ties one dish's baking to the step that owns it: setup() gathers the clips, builds the OvenBake
 * from the dish's row and starts it, tick() feeds it time, and its hooks become log events, step
 * values and the end of the task. The oven is an object of its own, so the step has to destroy it
 * too.
 */
#include "game/ui/families/OvenCourse.hpp"

#include "game/LogApp.hpp"
#include "game/ui/families/presets/OvenBakePresets.hpp"

namespace game {

OvenCourse::OvenCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData,
                       Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void OvenCourse::setup() {
    retrieveView({{config_.trayName, tray},
                  {"doorOpen", doorOpen},
                  {"doorClose", doorClose},
                  {"lightAni", lightAni},
                  {"switcher", switcher},
                  {"timeTxt", timeTxt}});
    // This comes after the clips are found and before trayRow(), so the dish's row can name layers
    // that prepareTray() has looked up.
    prepareTray();
    step = STEP_IDLE;
    oven = OvenBake::create(view, trayRow(),
                            {.onArrived = guard<OvenCourse>([](OvenCourse& s) {
                                 LogApp::getInstance()->logEvent(s.config_.startEvent);
                             }),
                             .onFire = guard<OvenCourse>([](OvenCourse& s) { s.step = STEP_FIRE; }),
                             .onEnd = guard<OvenCourse>(&OvenCourse::onBaked)});
    oven->begin();
}

OvenBakeMember OvenCourse::ovenRow() const {
    return presets::oven(tray, doorOpen, doorClose, lightAni, switcher, timeTxt);
}

void OvenCourse::tick(const TickInfo& info) {
    if (isDestroyed() || !oven) return;
    oven->tick(info);
}

engine::Point OvenCourse::starsAt() const {
    if (tray) return {tray->x(), tray->y()};
    // The way out moves the tray only along y, so it rests at the oven spot's x and at out.y.
    const OvenBakeMember& m = oven->member();
    return {m.oven.spot.x, m.out.y};
}

void OvenCourse::onBaked() {
    step = STEP_IDLE;
    showStarsAt(starsAt(), true);
    LogApp::getInstance()->logEvent(config_.endEvent);
    taskComplete();
}

void OvenCourse::onDestroy() {
    if (oven) oven->destroy();
}

}  // namespace game
