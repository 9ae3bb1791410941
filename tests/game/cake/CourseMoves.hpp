#pragma once
// What the tests of the courses the cake shares read off a step's clips: the
// batter bowl's places (BatterCourse, the cake's and the macarons' first
// step): the tools' place, the bowl, and the spot over the bowl where a held
// tool pours; and the star bursts a step shows.
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/families/BatterCourse.hpp"

namespace cake_test {

// Where each tool waits: the powder bag's saved place (the sugar jar and the
// egg arrive there too).
inline engine::Point toolHome(const game::BatterCourse& s) {
    const auto& p = s.posObj.find(s.config().powderName)->second;
    return s.view->localToGlobal({p.x, p.y});
}
// The bowl's centre: the batter's content clip.
inline engine::Point bowl(const game::BatterCourse& s) { return s.productView->localToGlobal({0, 0}); }
// Up and to the right of the bowl's centre, inside its pour zone.
inline engine::Point overBowl(const game::BatterCourse& s) {
    const engine::Point c = bowl(s);
    return {c.x + 178, c.y - 320};
}

// The star bursts on the step's view, by position.
inline std::vector<engine::Point> starsOn(const engine::DisplayObjectContainer& view) {
    std::vector<engine::Point> out;
    for (const auto& c : view.children())
        if (auto clip = std::dynamic_pointer_cast<engine::MovieClip>(c); clip && clip->symbolName() == "TPL_STAR_EFFECT1")
            out.push_back({clip->x(), clip->y()});
    return out;
}

}  // namespace cake_test
