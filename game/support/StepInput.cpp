/*
 * Keeps one process-wide list of weak references to ended views, so marking a view never prolongs
 * its life, and answers queries by walking up an object's parents.
 */
#include "game/support/StepInput.hpp"

#include <algorithm>
#include <vector>

namespace game {

namespace {
std::vector<std::weak_ptr<engine::DisplayObject>>& endedViews() {
    static std::vector<std::weak_ptr<engine::DisplayObject>> views;
    return views;
}
}  // namespace

void StepInput::end(const std::shared_ptr<engine::DisplayObject>& view) {
    if (!view) return;
    auto& views = endedViews();
    std::erase_if(views, [](const auto& w) { return w.expired(); });
    if (!ended(view.get())) views.push_back(view);
}

bool StepInput::ended(const engine::DisplayObject* object) {
    const auto& views = endedViews();
    if (views.empty()) return false;
    // `o` is non-null inside the loop, so an expired entry, which locks to null, cannot match.
    for (const engine::DisplayObject* o = object; o; o = o->parent()) {
        for (const auto& w : views)
            if (auto v = w.lock(); v.get() == o) return true;
    }
    return false;
}

}  // namespace game
