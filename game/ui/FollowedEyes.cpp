/*
 * Turns the pointer's position into pupil movement while the clip is on the stage. begin() records
 * the pupils and installs the listeners, onFrame() passes the pointer to each EyeVo, and
 * onRemovedFromStage() takes the listeners off and sets ended_, which begin() tests.
 */
#include "game/ui/FollowedEyes.hpp"

#include "engine/display/Stage.hpp"

namespace game {

namespace {
std::shared_ptr<FollowedEyes> selfOf(FollowedEyes& eyes) { return eyes.sharedAs<FollowedEyes>(); }
}  // namespace

void FollowedEyes::onCreated() {
    if (stage()) begin();
    else addEventListener(engine::Event::ADDED_TO_STAGE, &FollowedEyes::onAddedToStage, selfOf(*this));
}

void FollowedEyes::onAddedToStage(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, &FollowedEyes::onAddedToStage, this);
    begin();
}

void FollowedEyes::begin() {
    if (following_ || ended_) return;
    following_ = true;
    for (const char* name : {"leftEye", "rightEye"}) {
        // The pupil's place is read before an update has moved it and serves as its rest point; a
        // missing pupil is skipped.
        if (auto pupil = getChildByName(name)) eyes_.emplace_back(pupil, engine::Point{pupil->x(), pupil->y()});
    }
    auto self = selfOf(*this);
    addEventListener(engine::Event::ENTER_FRAME, &FollowedEyes::onFrame, self);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, &FollowedEyes::onRemovedFromStage, self);
}

void FollowedEyes::onFrame(engine::Event&) {
    engine::Stage* s = stage();
    if (!s) return;
    // Pupil coordinates are relative to this clip, so the pointer is converted to the same space
    // first.
    const engine::Point local = globalToLocal(s->pointerPosition());
    for (auto& eye : eyes_) eye.update(local);
}

void FollowedEyes::onRemovedFromStage(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ENTER_FRAME, &FollowedEyes::onFrame, this);
    removeEventListener(engine::Event::REMOVED_FROM_STAGE, &FollowedEyes::onRemovedFromStage, this);
    following_ = false;
    ended_ = true;
}

}  // namespace game
