#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"

namespace {

using game::Constant;

// Every id the voice tables can hand to the sound manager: each voice under
// every language, and what getSoudId makes of it in English.
std::set<std::string> idsTheTablesCanYield() {
    std::set<std::string> voices;
    for (const auto& [id, shared] : Constant::ENGLISH_SOUND) voices.insert(std::string(id));
    for (auto id : Constant::ENGLISH_SOUND1) voices.insert(std::string(id));
    for (auto id : {Constant::SD_FOX_ORDER, Constant::SD_DOG_ORDER, Constant::SD_GU_MU_ORDER,
                    Constant::SD_PANDA_ORDER, Constant::SD_ZHANG_YU_ORDER, Constant::SD_RABBIT_ASK1,
                    Constant::SD_RABBIT_ASK2, Constant::SD_RABBIT_ASK3, Constant::SD_RABBIT_ASK4,
                    Constant::SD_RABBIT_ASK5})
        voices.insert(std::string(id));
    std::set<std::string> all = voices;
    const int saved = game::GameData::lang;
    for (int lang : {1, 2, 3}) {
        game::GameData::lang = lang;
        for (const auto& v : voices) all.insert(Constant::getSoudId(v));
    }
    game::GameData::lang = saved;
    return all;
}

// The ids of the manifest: an object of ids, an array of ids or of rows with
// an "id", either at the top or under "sounds".
std::set<std::string> manifestIds(const nlohmann::json& j) {
    const nlohmann::json& list = j.is_object() && j.contains("sounds") ? j.at("sounds") : j;
    std::set<std::string> ids;
    if (list.is_object()) {
        for (auto it = list.begin(); it != list.end(); ++it) ids.insert(it.key());
    } else if (list.is_array()) {
        for (const auto& row : list) {
            if (row.is_string()) ids.insert(row.get<std::string>());
            else if (row.is_object() && row.contains("id")) ids.insert(row.at("id").get<std::string>());
        }
    }
    return ids;
}

TEST(SoundManifest, ListsEveryVoiceTheTablesCanYield) {
    const std::filesystem::path file = std::filesystem::path(LT_SOURCE_DIR) / "assets" / "sounds.json";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no sound manifest yet: " << file;
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << file;
    const auto listed = manifestIds(j);
    std::vector<std::string> missing;
    for (const auto& id : idsTheTablesCanYield())
        if (!listed.count(id)) missing.push_back(id);
    EXPECT_TRUE(missing.empty()) << "missing from the manifest: " << ::testing::PrintToString(missing);
}

}  // namespace
