/*
 * Resolves a sound id through two table searches, falling back to the id itself.
 */
#include "game/vo/Constant.hpp"

#include <algorithm>

#include "game/vo/GameData.hpp"

namespace game {

std::string Constant::getSoudId(std::string_view id) {
    if (GameData::lang != 1) return std::string(id);
    // Searched first because some ids stand in both tables: sd_rabbit_confirm_11 must give
    // sd_rabbit_confirm_1_en, not sd_rabbit_confirm_11_en.
    auto shared = std::find_if(ENGLISH_SOUND.begin(), ENGLISH_SOUND.end(),
                               [id](const auto& row) { return row.first == id; });
    if (shared != ENGLISH_SOUND.end()) return std::string(shared->second);
    if (std::find(ENGLISH_SOUND1.begin(), ENGLISH_SOUND1.end(), id) != ENGLISH_SOUND1.end()) {
        return std::string(id) + "_en";
    }
    return std::string(id);
}

}  // namespace game
