/*
 * Checks which sound id is played for a requested id in each language, and that the lookup tables
 * hold no key twice. The language is a static of GameData, so the parameterised test sets it
 * before each lookup and the fixture resets it after every case. The last test ties the two tables
 * together, since an id found in both must resolve to the shared clip.
 */
#include "game/vo/Constant.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/vo/GameData.hpp"

namespace {

using game::Constant;
using game::GameData;

struct SoundCase {
    const char* id;
    const char* english;  // what lang 1 plays; every other language keeps the id
};

class GetSoudId : public ::testing::TestWithParam<SoundCase> {
protected:
    void TearDown() override { GameData::resetForTests(); }
};

TEST_P(GetSoudId, ByLanguage) {
    const SoundCase& c = GetParam();
    GameData::lang = 1;
    EXPECT_EQ(Constant::getSoudId(c.id), c.english);
    // Languages 2 and 3 must hand back the id itself, even where language 1 maps it to a different
    // clip.
    for (int lang : {2, 3}) {
        GameData::lang = lang;
        EXPECT_EQ(Constant::getSoudId(c.id), c.id) << "lang " << lang;
    }
}

// In sd_rabbit_confirm_23 the last digit is dropped for the shared clip, giving
// sd_rabbit_confirm_2_en, while 53 and 7 keep their full number. The ids double as test names, so
// each must be unique; the empty one is named noId because GoogleTest rejects an empty name.
INSTANTIATE_TEST_SUITE_P(
    Voices, GetSoudId,
    ::testing::Values(SoundCase{"sd_rabbit_confirm_23", "sd_rabbit_confirm_2_en"},  // shared clip beats the twin list
                      SoundCase{"sd_rabbit_confirm_11", "sd_rabbit_confirm_1_en"},
                      SoundCase{"sd_rabbit_confirm_46", "sd_rabbit_confirm_4_en"},
                      SoundCase{"sd_rabbit_confirm_53", "sd_rabbit_confirm_53_en"},
                      SoundCase{"sd_rabbit_confirm_7", "sd_rabbit_confirm_7_en"},
                      SoundCase{"sd_cake_step31", "sd_baking"}, SoundCase{"sd_mkl_step4", "sd_baking"},
                      SoundCase{"sd_pizza_step4", "sd_baking"}, SoundCase{"sd_great1", "sd_great1_en"},
                      SoundCase{"sd_rabbit_welcome", "sd_rabbit_welcome_en"},
                      SoundCase{"sd_maco_step3", "sd_maco_step3_en"}, SoundCase{"FX_COMPLETE", "FX_COMPLETE"},
                      SoundCase{"fx_click", "fx_click"}, SoundCase{"sd_bg_game", "sd_bg_game"},
                      SoundCase{"sd_zhang_yu_order", "sd_zhang_yu_order"},  // the octopus has no English twin
                      SoundCase{"", ""}),
    [](const auto& info) { return *info.param.id ? std::string(info.param.id) : std::string("noId"); });

TEST(Constant, TablesHoldTheirRowsOnce) {
    // A set drops repeats, so its size equals the table's only when no row occurs twice.
    std::set<std::string_view> twins(Constant::ENGLISH_SOUND1.begin(), Constant::ENGLISH_SOUND1.end());
    EXPECT_EQ(twins.size(), Constant::ENGLISH_SOUND1.size());
    std::set<std::string_view> shared;
    for (const auto& [k, v] : Constant::ENGLISH_SOUND) shared.insert(k);
    EXPECT_EQ(shared.size(), 27u);
    // Every shared-clip key of customers 1-4 is also a twin-list row; the shared
    // clip must win for those.
    for (int k = 1; k <= 4; ++k)
        for (int f = 1; f <= 6; ++f)
            EXPECT_TRUE(twins.count("sd_rabbit_confirm_" + std::to_string(k) + std::to_string(f)));
}


}  // namespace
