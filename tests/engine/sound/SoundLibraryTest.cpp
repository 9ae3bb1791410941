/*
 * Feeds manifest texts to the sound library's parser and checks either the error it throws or the
 * entries it builds. The parser takes the text, a name for messages and the sounds folder
 * separately, so those tests need no manifest on disk. The malformed texts share one parameterised
 * test, and the last test goes through loading by path instead.
 */
#include "engine/sound/SoundLibrary.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/system/Trace.hpp"
#include "tests/support/CaseName.hpp"

using engine::sound::SoundKind;
using engine::sound::SoundLibrary;

namespace {

// One row of the table: `text` is what gets parsed, while `what` only labels the row in the test's
// name and in printed values.
struct BadManifest {
    std::string what;
    std::string text;
    std::string message;  // part of the error
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadManifest& c, std::ostream* os) { *os << c.what; }

class InvalidManifests : public testing::TestWithParam<BadManifest> {};

TEST_P(InvalidManifests, FailWithAMessageNamingTheFileAndTheEntry) {
    const auto& c = GetParam();
    try {
        SoundLibrary::parse(c.text, "sounds.json", "/nowhere");
        // Reached only if parsing did not throw. Just std::runtime_error is caught below, so an
        // exception of an unrelated type fails the test too.
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        // The name given as the second argument has to come back in the message, followed by a
        // colon and a space.
        EXPECT_NE(msg.find("sounds.json: "), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
}

// Each expected piece of message tells which check has to fire. An entry with an id is named by
// it, and one without an id by its position counted from zero, as in "sound 0". The length of
// 9000000 ms is 150 minutes, against a limit of 600000 ms, which is ten.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidManifests,
    testing::Values(
        BadManifest{"not json", "{", "not valid JSON"},
        BadManifest{"no list", R"({"sound": []})", "unknown key \"sound\""},
        BadManifest{"missing length", R"({"sounds": [{"id": "fx_a"}]})", "sound \"fx_a\": needs a number"},
        BadManifest{"zero length", R"({"sounds": [{"id": "fx_a", "lengthMs": 0}]})", "sound \"fx_a\": \"lengthMs\""},
        BadManifest{"length in minutes by mistake", R"({"sounds": [{"id": "fx_a", "lengthMs": 9000000}]})",
                    "at most 600000"},
        BadManifest{"unknown key", R"({"sounds": [{"id": "fx_a", "lengthMs": 5, "loop": true}]})",
                    "sound \"fx_a\": unknown key \"loop\""},
        BadManifest{"unknown kind", R"({"sounds": [{"id": "fx_a", "lengthMs": 5, "kind": "sfx"}]})",
                    "unknown kind \"sfx\""},
        BadManifest{"twice", R"({"sounds": [{"id": "fx_a", "lengthMs": 5}, {"id": "fx_a", "lengthMs": 6}]})",
                    "sound \"fx_a\": listed twice"},
        BadManifest{"no id", R"({"sounds": [{"lengthMs": 5}]})", "sound 0: needs a text \"id\""},
        BadManifest{"bad id", R"({"sounds": [{"id": "fx a", "lengthMs": 5}]})", "sound \"fx a\": the id"},
        BadManifest{"leaves the folder", R"({"sounds": [{"id": "fx_a", "lengthMs": 5, "file": "../x.wav"}]})",
                    "leaves the sounds folder"},
        BadManifest{"absolute file", R"({"sounds": [{"id": "fx_a", "lengthMs": 5, "file": "/etc/x.wav"}]})",
                    "absolute path"},
        BadManifest{"not audio", R"({"sounds": [{"id": "fx_a", "lengthMs": 5, "file": "x.mp3"}]})",
                    "not a .wav or .ogg file"}),
    [](const auto& info) { return test_support::caseName(info.param.what); });

TEST(SoundLibrary, ReadsEntriesWithDefaultsAndTracesAMissingFile) {
    // Has to exist before the parse, because the message about the missing file is traced while
    // parsing.
    engine::system::TraceCapture trace;
    auto lib = SoundLibrary::parse(R"({"sounds": [
        {"id": "fx_a", "lengthMs": 250},
        {"id": "sd_b", "lengthMs": 1800.5, "kind": "voice", "file": "voices/b.OGG"},
        {"id": "sd_bg", "lengthMs": 40000, "kind": "music"}]})",
                                   "sounds.json", "/nowhere/sounds");
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_EQ(lib.ids(), (std::vector<std::string>{"fx_a", "sd_b", "sd_bg"}));
    // The entry gives no kind, and Effect is the default.
    EXPECT_EQ(lib.find("fx_a")->kind, SoundKind::Effect);
    // An entry without a file keeps an empty path.
    EXPECT_TRUE(lib.find("fx_a")->path.empty());
    const auto* b = lib.find("sd_b");
    EXPECT_EQ(b->kind, SoundKind::Voice);
    EXPECT_DOUBLE_EQ(b->lengthMs, 1800.5);
    // The file is resolved against the folder passed to parse. The upper-case extension is
    // accepted and stays as written.
    EXPECT_EQ(b->path, std::filesystem::path("/nowhere/sounds/voices/b.OGG"));
    // A file that does not exist is no error: the entry is kept and the trace names its id.
    EXPECT_TRUE(trace.contains("\"sd_b\""));
    EXPECT_EQ(lib.find("sd_bg")->kind, SoundKind::Music);
    EXPECT_EQ(lib.find("nothing"), nullptr);
}

TEST(SoundLibrary, AnUnreadableManifestNamesItsPath) {
    // EXPECT_THROW checks only the type of the exception, so the inner try looks at the message
    // first.
    EXPECT_THROW(
        {
            try {
                SoundLibrary::load("/nowhere/sounds.json");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("/nowhere/sounds.json"), std::string::npos);
                // Passes the same exception on. Without this the inner handler would swallow it
                // and EXPECT_THROW would report that nothing was thrown.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
