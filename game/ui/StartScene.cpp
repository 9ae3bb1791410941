/*
 * Drives the title through its own timeline: frame scripts stop it at the Play frame and at the
 * end, while callbacks start it again. The entrance waits for the interstitial's callback, but the
 * exit starts straight after asking for one. asked_ and playArmed_ keep a repeated arrival or tap
 * from starting a step twice.
 */
#include "game/ui/StartScene.hpp"

#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/GDTController.hpp"

namespace game {

void StartScene::onCreated() {
    MovieClip::onCreated();
    gotoAndStop(1);
    btnPlay_ = getChildByName("btnPlay");
    if (!btnPlay_) engine::system::trace("StartScene: no child 'btnPlay'; the title cannot be left");
    auto self = sharedAs<StartScene>();
    addFrameScript(PLAY_FRAME, &StartScene::onPlayFrame, self);
    addFrameScript(totalFrames(), &StartScene::onLastFrame, self);
    addEventListener(engine::Event::ADDED_TO_STAGE, &StartScene::onAddedToStage, self);
}

void StartScene::onAddedToStage(engine::Event&) {
    if (asked_) return;  // the entrance is asked for once, on the first arrival
    asked_ = true;
    GDTController::getInstance()->showInterstitial(&StartScene::playEntrance, sharedAs<StartScene>());
}

void StartScene::playEntrance() { play(); }

// If the button is missing, the clip still stops here and nothing moves it on to the exit.
void StartScene::onPlayFrame() {
    stop();
    if (!btnPlay_ || playArmed_) return;
    playArmed_ = true;
    MouseTouch::addEventListener(*btnPlay_, "click", &StartScene::onPlayTap, sharedAs<StartScene>());
}

void StartScene::onPlayTap(engine::PointerEvent&) {
    if (!playArmed_) return;
    playArmed_ = false;
    GDTController::getInstance()->showInterstitial();
    MouseTouch::removeEventListener(*btnPlay_, "click", &StartScene::onPlayTap, this);
    gotoAndPlay(LABEL_NEXT);
}

void StartScene::onLastFrame() {
    stop();
    dispatchEvent(engine::Event(START_SCENE_COMPLETE, true));
}

}  // namespace game
