/*
 * Runs a one-time choice in three steps: the chef animation plays, its ready frame arms the
 * buttons, and the first tap disarms them and announces the choice. The flag chosen_ is never
 * cleared, so the buttons are not armed again after a tap. If the animation clip is missing,
 * start() does nothing and the sequence never begins.
 */
#include "game/ui/SelectChief.hpp"

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/ui/Hall.hpp"
#include "game/vo/GameData.hpp"

namespace game {

void SelectChief::onCreated() {
    MovieClip::onCreated();
    stop();
    ani_ = getChild<engine::MovieClip>("ani");
    if (!ani_) {
        engine::system::trace("SelectChief: no clip 'ani'; no chef can be chosen");
        return;
    }
    ani_->gotoAndStop(1);
    b1_ = ani_->getChildByName("b1");
    b2_ = ani_->getChildByName("b2");
    if (!b1_ || !b2_) engine::system::trace("SelectChief: 'ani' lacks 'b1' or 'b2'");
    ani_->addFrameScript(READY_FRAME, &SelectChief::onAniReady, sharedAs<SelectChief>());
}

void SelectChief::start() {
    if (ani_) ani_->play();
}

void SelectChief::onAniReady() {
    ani_->stop();
    if (chosen_) return;
    listenButtons(true);
    // A choice leads to the hall: its texts are laid out in the still frames
    // while the player chooses, not in the frame the hall first shows.
    engine::Library::main().prepareTexts(Hall::SYMBOL, GameData::lang);
}

void SelectChief::listenButtons(bool on) {
    armed_ = on;
    for (auto* b : {&b1_, &b2_}) {
        if (!*b) continue;
        if (on) MouseTouch::addEventListener(**b, "click", &SelectChief::onChefTap, sharedAs<SelectChief>());
        else MouseTouch::removeEventListener(**b, "click", &SelectChief::onChefTap, this);
    }
}

// The flag is set before anything else, so a second tap that still gets here has no effect.
void SelectChief::onChefTap(engine::PointerEvent& e) {
    if (chosen_) return;
    chosen_ = true;
    listenButtons(false);
    if (auto chef = e.currentTargetObject())
        engine::tween::to(chef, PICK_SECONDS, {{"scaleX", PICK_SCALE}, {"scaleY", PICK_SCALE}});
    // The event goes out as the growth starts; its receivers do not wait for the tween to end.
    dispatchEvent(engine::Event(CHIEF_SELECTED, true));
}

}  // namespace game
