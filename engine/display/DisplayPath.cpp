/*
 * Walks a slash-separated path down the display tree, one name per loop pass, stopping early once
 * a lookup gives null.
 */
#include "engine/display/DisplayPath.hpp"

#include "engine/display/DisplayObjectContainer.hpp"

namespace engine {

std::shared_ptr<DisplayObject> findByPath(std::shared_ptr<DisplayObject> cur, std::string_view path) {
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // npos + 1 wraps to 0, so without this test the last name would be searched for again one
        // level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        auto* c = cur->asContainer();
        cur = c ? c->getChildByName(part) : nullptr;
    }
    return cur;
}

}  // namespace engine
