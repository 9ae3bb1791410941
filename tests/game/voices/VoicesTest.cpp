// The voice table (assets/voices.json) against the sound manifest, the game's
// English swap and the recorded files: every voice the game can ask for says
// its line in the language it is played in, and every recording decodes, is
// heard and lasts as long as the manifest says (the game waits on that length).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/sound/SoundBackend.hpp"
#include "engine/sound/SoundLibrary.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/GameData.hpp"

using engine::sound::SoundInfo;
using engine::sound::SoundKind;
using engine::sound::SoundLibrary;
using game::Constant;
using game::GameData;

namespace {

constexpr double kLengthToleranceMs = 50;
// The quietest peak a spoken line may have: a recording whose loudest sample
// stays below about -30 dBFS is silence or a broken encode (the generator
// levels every line to -1 dBFS).
constexpr double kMinPeak = 0.03;

struct Table {
    std::map<std::string, std::string> language;  // voice id -> "en" or "zh"
    std::set<std::string> unspoken;
    std::vector<std::string> problems;  // rows that are malformed
};

Table readTable() {
    Table t;
    std::ifstream in(LT_SOURCE_DIR "/assets/voices.json");
    if (!in) {
        t.problems.push_back("assets/voices.json cannot be read");
        return t;
    }
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("voices") || !doc["voices"].is_array()) {
        t.problems.push_back("assets/voices.json needs a list \"voices\"");
        return t;
    }
    for (const auto& row : doc["voices"]) {
        const std::string id = row.is_object() && row.contains("id") && row["id"].is_string() ? row["id"].get<std::string>() : "";
        std::vector<std::string> langs;
        for (const char* lang : {"en", "zh"})
            if (row.is_object() && row.contains(lang)) langs.push_back(lang);
        if (id.empty() || langs.size() != 1 || !row[langs[0]].is_string() ||
            row[langs[0]].get<std::string>().find_first_not_of(" ") == std::string::npos) {
            t.problems.push_back("row " + row.dump() + " needs an id and exactly one line, \"en\" or \"zh\"");
            continue;
        }
        if (row.contains("say") && (!row["say"].is_string() || row["say"].get<std::string>().empty()))
            t.problems.push_back(id + ": \"say\", the line respelled for the speech synthesizer, must be text");
        if (!t.language.emplace(id, langs[0]).second) t.problems.push_back(id + " has two rows");
    }
    if (doc.contains("unspoken"))
        for (const auto& id : doc["unspoken"]) t.unspoken.insert(id.get<std::string>());
    return t;
}

// Clips that hold an English line: the "_en" twins and the shared English clips.
bool isEnglishClip(const std::string& id) {
    if (id.ends_with("_en")) return true;
    return std::any_of(Constant::ENGLISH_SOUND.begin(), Constant::ENGLISH_SOUND.end(),
                       [&](const auto& row) { return row.second == id; });
}

class Voices : public testing::Test {
protected:
    void TearDown() override { GameData::resetForTests(); }

    SoundLibrary lib = SoundLibrary::load(LT_SOURCE_DIR "/assets/sounds.json");
    Table table = readTable();

    std::vector<std::string> voiceIds() const {
        std::vector<std::string> out;
        for (const auto& id : lib.ids())
            if (lib.find(id)->kind == SoundKind::Voice) out.push_back(id);
        return out;
    }
    bool speaks(const std::string& id) const { return table.language.contains(id); }
    // The table's language of a clip, or "" when it has no line.
    std::string lineOf(const std::string& id) const {
        auto it = table.language.find(id);
        return it == table.language.end() ? "" : it->second;
    }
};

TEST_F(Voices, EveryVoiceSpeaksOrIsListedAsUnspokenAndOnlyVoicesAreInTheTable) {
    for (const auto& p : table.problems) ADD_FAILURE() << p;
    ASSERT_FALSE(table.language.empty());
    std::set<std::string> voices;
    for (const auto& id : voiceIds()) {
        voices.insert(id);
        const bool spoken = speaks(id), silent = table.unspoken.contains(id);
        EXPECT_TRUE(spoken != silent) << id << (spoken ? " has a line and is listed as unspoken"
                                                       : " has no line and is not listed as unspoken");
        const SoundInfo& s = *lib.find(id);
        if (spoken) {
            EXPECT_EQ(s.file, "voices/" + id + ".ogg") << id << ": its recording is not in the manifest";
        } else {
            EXPECT_TRUE(s.file.empty()) << id << " is unspoken but names a file";
        }
    }
    for (const auto& [id, lang] : table.language) EXPECT_TRUE(voices.contains(id)) << id << " is not a voice";
    for (const auto& id : table.unspoken) EXPECT_TRUE(voices.contains(id)) << id << " is not a voice";
    // Music and effects keep their placeholders.
    for (const auto& id : lib.ids()) {
        const SoundInfo& s = *lib.find(id);
        EXPECT_TRUE(s.kind == SoundKind::Voice || s.file.empty()) << id << " is music or an effect with a file";
    }
}

// Each voice is played as the game's English swap picks its clip: the id
// itself in Chinese, its English clip in English. Both must say a line in that
// language.
TEST_F(Voices, EachVoiceSaysItsLineInTheLanguageItIsPlayedIn) {
    int english = 0, chinese = 0;
    for (const auto& id : voiceIds()) {
        if (table.unspoken.contains(id)) continue;
        if (isEnglishClip(id)) {
            EXPECT_EQ(lineOf(id), "en") << id << " is an English clip";
            ++english;
            continue;
        }
        for (int lang : {2, 3}) {
            GameData::lang = lang;
            const std::string clip = Constant::getSoudId(id);
            EXPECT_EQ(lineOf(clip), "zh") << id << " in language " << lang << " plays " << clip;
        }
        GameData::lang = 1;
        const std::string clip = Constant::getSoudId(id);
        if (clip == id) {
            // No English clip exists for it (the octopus's order): the game
            // plays the Chinese line in English too.
            EXPECT_EQ(lineOf(id), "zh") << id;
        } else {
            EXPECT_TRUE(lib.contains(clip)) << id << " plays " << clip << ", which the manifest lacks";
            EXPECT_TRUE(table.unspoken.contains(clip) || lineOf(clip) == "en")
                << id << " plays " << clip << " in English, which has no English line";
        }
        ++chinese;
    }
    EXPECT_GE(english, 122);
    EXPECT_GE(chinese, 120);
}

// Decoded as the game plays them: through SDL_mixer (the dummy audio driver
// needs no sound card) into the device format, 44.1 kHz stereo 16-bit.
TEST_F(Voices, EveryRecordingDecodesIsHeardAndLastsItsManifestLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver the run chose
    auto backend = engine::sound::makeMixerBackend();
    ASSERT_FALSE(table.language.empty());
    // Asking for a length opens the device.
    SoundInfo probe = *lib.find(table.language.begin()->first);
    backend->lengthMs(probe);
    ASSERT_EQ(backend->name(), "mixer") << "SDL_mixer could not open an audio device";
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);

    for (const auto& [id, lang] : table.language) {
        const SoundInfo* info = lib.find(id);
        ASSERT_TRUE(info) << id;
        ASSERT_FALSE(info->path.empty()) << id;
        if (!std::filesystem::exists(info->path)) {
            ADD_FAILURE() << id << ": " << info->path << " is missing";
            continue;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(info->path.string().c_str());
        if (!chunk) {
            ADD_FAILURE() << id << ": " << info->path << " does not decode: " << Mix_GetError();
            continue;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        const double decodedMs = double(count / std::size_t(channels)) * 1000.0 / freq;
        Mix_FreeChunk(chunk);

        EXPECT_GE(peak / 32768.0, kMinPeak) << id << " is silent";
        EXPECT_NEAR(decodedMs, info->lengthMs, kLengthToleranceMs) << id << ": the manifest's length is not the file's";
        // The game's own backend plays the recording, not the placeholder: the
        // length it reports is the file's, whatever the manifest says.
        SoundInfo asked = *info;
        asked.lengthMs = 30000;
        EXPECT_NEAR(backend->lengthMs(asked), decodedMs, 1) << id << ": the mixer backend does not play the file";
    }
}

}  // namespace
