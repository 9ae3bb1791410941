#pragma once
// What the tests of the shared courses, and of the dishes that cook through
// them, read off a step's clips: where a clip rests; the batter bowl's
// places (BatterCourse, the cake's and the macarons' first step): the tools'
// place, the bowl, and the spot over the bowl where a held tool pours; and
// the star bursts a step shows.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/BatterCourse.hpp"

namespace course_moves {

// The stage point of the place the step saved for its clip `name`: where
// that clip rests, wherever it is now.
inline engine::Point homeOf(const game::SubTaskBase& s, std::string_view name) {
    const auto it = s.posObj.find(name);
    if (it == s.posObj.end()) {
        ADD_FAILURE() << "the step saved no place for " << name;
        return {};
    }
    return s.view->localToGlobal({it->second.x, it->second.y});
}

// Where each tool waits: the powder bag's saved place (the sugar jar and the
// egg arrive there too).
inline engine::Point toolHome(const game::BatterCourse& s) { return homeOf(s, s.config().powderName); }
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

}  // namespace course_moves
