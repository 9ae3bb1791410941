/*
 * Binds one clip class to several library symbols, each with its own row of frame numbers, and
 * hangs scripts on those frames once a clip is created. A script may stop the clip, dispatch a
 * bubbling report, or do both.
 */
#include "game/clips/AnimalClip.hpp"

#include <memory>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void AnimalClip::bindAll(engine::Library& library) {
    for (const Frames& row : ANIMALS) {
        // The reference stays valid after the loop because the rows live in a static array.
        library.bindClass(std::string(row.symbol), [&row] { return std::make_shared<AnimalClip>(row); });
    }
}

void AnimalClip::onCreated() {
    MovieClip::onCreated();
    script(frames_.order, true, "prepare4order");
    script(frames_.stopOnly, true, {});
    script(frames_.eatComplete, false, "EatComplete");
    script(frames_.happyComplete, false, "HappyComplete");
    script(frames_.laJiaoComplete, false, "LaJiaoComplete");
    script(frames_.jieMeComplete, false, "JieMeComplete");
    script(frames_.leaveComplete, false, "LeaveComplete");
    script(frames_.leaveAngryComplete, false, "LeaveComplete");
}

void AnimalClip::script(int frame, bool stops, std::string_view action) {
    if (frame > totalFrames()) {
        // A clip that never reaches the frame would hold the hall's loop for
        // ever; say so where an artist can see it.
        engine::system::trace("AnimalClip: clip '" + symbolName() + "' has " + std::to_string(totalFrames()) +
                              " frames, no frame " + std::to_string(frame) + " for '" + std::string(action) + "'");
        return;
    }
    // The clip stores this script, so a shared pointer in it would keep the clip alive for ever.
    // The captured action views string literals, which last for the whole run.
    std::weak_ptr<AnimalClip> self = sharedAs<AnimalClip>();
    addFrameScript(frame, self, [self, stops, action] {
        auto clip = self.lock();
        if (!clip) return;
        // Stopping comes first, so a listener that moves the clip on is not overruled afterwards.
        if (stops) clip->stop();
        if (!action.empty()) clip->report(action);
    });
}

void AnimalClip::report(std::string_view action) {
    ExEvent e(CUSTOMER_EVENT, ExEvent::Object{{"action", std::string(action)}}, true);
    dispatchEvent(e);
}

}  // namespace game
