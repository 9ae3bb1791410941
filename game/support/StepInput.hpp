#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.hpp"

namespace game {

// Which step views have ended. A step marks its view when it ends
// (SubTaskBase::taskComplete); from then on nothing inside that view answers
// pointer input, however it listens: the view takes no hits any more, and the
// shared pieces that hear the stage (drag controllers, scroll lists, step
// families) ask ended() before they act on a move or a release of a touch
// that began before the end. The feedback that follows the end (stars, the
// completion sound, exits) plays on; only input is shut out.
class StepInput {
public:
    StepInput() = delete;
    // Marks `view` as ended; views that are gone are forgotten on the way.
    static void end(const std::shared_ptr<engine::DisplayObject>& view);
    // True when `object` is an ended step view or lies inside one.
    static bool ended(const engine::DisplayObject* object);
};

}  // namespace game
