#pragma once
#include <memory>
#include <string_view>

#include "engine/display/DisplayObject.hpp"

namespace engine {

// The object at a path of child names joined by '/' below `from` (empty
// parts are skipped; an empty path is `from` itself), or null when some name
// is missing or a step is not a container. The first child of a name wins.
std::shared_ptr<DisplayObject> findByPath(std::shared_ptr<DisplayObject> from, std::string_view path);

}  // namespace engine
