// The game's sound manifest against the list of ids the game can ask for.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/sound/SoundLibrary.hpp"

using engine::sound::SoundKind;
using engine::sound::SoundLibrary;

namespace {

// Reads the list one id to a line, skipping empty lines and those starting with '#'. A list that
// cannot be opened gives an empty vector and no error, which is why the first test asserts that
// ids is not empty.
std::vector<std::string> gameIds() {
    std::ifstream in(LT_SOURCE_DIR "/tests/engine/sound/game_sound_ids.txt");
    std::vector<std::string> ids;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    return ids;
}

// GoogleTest builds the fixture anew for each test, so a throw from load fails that test before
// its body runs.
class Manifest : public testing::Test {
protected:
    // Loading validates every entry (throws on any fault).
    SoundLibrary lib = SoundLibrary::load(LT_SOURCE_DIR "/assets/sounds.json");
    std::vector<std::string> ids = gameIds();
};

TEST_F(Manifest, ListsEveryIdTheGameUsesAndNothingElse) {
    ASSERT_FALSE(ids.empty());
    // The set folds repeated ids together, so it is smaller than the vector exactly when an id is
    // listed twice.
    std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << "an id is listed twice";
    for (const auto& id : ids) EXPECT_TRUE(lib.contains(id)) << id << " is missing from assets/sounds.json";
    for (const auto& id : lib.ids()) EXPECT_TRUE(unique.contains(id)) << id << " is in the manifest but not in the list";
}

TEST_F(Manifest, EveryVoiceWithAnEnglishTwinIsAVoiceAndSoIsItsTwin) {
    int twins = 0;
    for (const auto& id : lib.ids()) {
        if (!id.ends_with("_en")) continue;
        ++twins;
        EXPECT_EQ(lib.find(id)->kind, SoundKind::Voice) << id;
        // Drops the three characters of "_en": "sd_great1_en" gives "sd_great1". An English entry
        // without such an original is accepted, since find then returns null.
        const std::string original = id.substr(0, id.size() - 3);
        if (const auto* o = lib.find(original)) {
            EXPECT_EQ(o->kind, SoundKind::Voice) << original;
        }
    }
    // A floor on the count, so the loop cannot pass by matching few ids or none.
    EXPECT_GE(twins, 118);
}

TEST_F(Manifest, LengthsAreThoseOfSpokenLinesShortEffectsAndMusicTracks) {
    for (const auto& id : lib.ids()) {
        const auto& s = *lib.find(id);
        switch (s.kind) {
        case SoundKind::Music:
            EXPECT_TRUE(id.starts_with("sd_bg_")) << id;
            EXPECT_GE(s.lengthMs, 20000) << id;
            EXPECT_LE(s.lengthMs, 60000) << id;
            break;
        case SoundKind::Effect:
            EXPECT_GE(s.lengthMs, 200) << id;
            EXPECT_LE(s.lengthMs, 1500) << id;
            break;
        case SoundKind::Voice:
            // A spoken count must end before the next second is counted.
            EXPECT_GE(s.lengthMs, id == "sd_countdown" ? 500 : 1000) << id;
            EXPECT_LE(s.lengthMs, id == "sd_countdown" ? 950 : 3000) << id;
            break;
        }
    }
    // The loop judges an entry only by the kind it claims, so these two fix the kind of a known
    // track and a known effect.
    EXPECT_EQ(lib.find("sd_bg_game")->kind, SoundKind::Music);
    EXPECT_EQ(lib.find("FX_COMPLETE")->kind, SoundKind::Effect);
}

}  // namespace
