#pragma once
// Where a finger plays the batter bowl (BatterCourse, the cake's and the
// macarons' first step), read from the step's clips: the tools' place, the
// bowl, and the spot over the bowl where a held tool pours.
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

}  // namespace cake_test
