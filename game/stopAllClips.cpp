#include "game/stopAllClips.hpp"

#include <vector>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/MovieClip.hpp"

namespace game {

void stopAllClips(engine::DisplayObject& container) {
    if (auto* clip = dynamic_cast<engine::MovieClip*>(&container)) clip->stop();
    auto* asContainer = container.asContainer();
    if (!asContainer) return;
    // A snapshot, so the walk holds every child alive even if stopping one
    // changes the list.
    const std::vector<std::shared_ptr<engine::DisplayObject>> children = asContainer->children();
    for (const auto& child : children) {
        if (child && child->asContainer()) stopAllClips(*child);
    }
}

void stopAllClips(const std::shared_ptr<engine::DisplayObject>& container) {
    if (container) stopAllClips(*container);
}

}  // namespace game
