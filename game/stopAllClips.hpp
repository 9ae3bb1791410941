#pragma once
#include <memory>

namespace engine {
class DisplayObject;
}

namespace game {

// Stops `container` (when it is a timeline clip) and every timeline clip below
// it on their current frames, depth first in child order. Frames, visibility,
// tweens and everything else stay as they are. A null pointer or an object
// without children does nothing beyond stopping the object itself.
void stopAllClips(engine::DisplayObject& container);
void stopAllClips(const std::shared_ptr<engine::DisplayObject>& container);

}  // namespace game
