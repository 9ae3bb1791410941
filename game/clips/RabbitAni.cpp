/*
 * Hooks the clip's last frame, whatever its number, so that reaching it stops playback and then
 * tells listeners that serving has ended.
 */
#include "game/clips/RabbitAni.hpp"

#include "engine/library/Library.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void RabbitAni::bind(engine::Library& library) { library.bindClass<RabbitAni>(SYMBOL); }

void RabbitAni::onCreated() {
    MovieClip::onCreated();
    addFrameScript(totalFrames(), &RabbitAni::servingEnded, sharedAs<RabbitAni>());
}

void RabbitAni::servingEnded() {
    stop();
    ExEvent done(SHANG_CAI_COMPLETE);
    dispatchEvent(done);
}

}  // namespace game
