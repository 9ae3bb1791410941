/*
 * Starts the game data over real record folders and checks what init leaves in memory and on disk:
 * the recipe order, the customer order, the language and the platform. Each start in the fixture
 * resets the statics and opens a new store, so the recipe order can reach a later start only
 * through its file. The tests write and read those files directly, which lets them plant broken
 * contents and see what was really stored.
 */
#include "game/vo/GameData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Capabilities.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Records.hpp"
#include "engine/system/Trace.hpp"
#include "game/controller/ReceipController.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using game::GameData;
using game::ReceipController;
namespace fs = std::filesystem;

// Takes a copy, so the caller's list keeps its order. Comparing the sorted copy with iota(n) shows
// that a shuffled list holds each id exactly once.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Counts from 1, as the dish and customer ids do: iota(5) is 1, 2, 3, 4, 5.
std::vector<int> iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

class GameDataInit : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::resetForTests();
        // The test name keeps the folders of different tests apart. In a parameterised test that
        // name contains a slash, which adds a folder level, so create_directories is needed rather
        // than create_directory. Clearing first removes what an interrupted run may have left
        // under the same name.
        dir = fs::temp_directory_path() /
              ("lt-gamedata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A fixed seed makes the shuffles repeatable from run to run.
        engine::system::Random::global().seed(1234);
    }
    void TearDown() override {
        GameData::resetForTests();
        fs::remove_all(dir);
    }

    // One start of the game: a new record folder object over the same folder,
    // as a new process would have.
    void start(const engine::system::Capabilities& caps = {}) {
        // The reset must come before init, or values of the previous start could pass for new
        // ones. The random generator is not reseeded here, so repeated starts draw on along one
        // sequence.
        GameData::resetForTests();
        engine::system::RecordStore store(dir);
        GameData::init(caps, store);
    }

    // Gives null when the file is missing. Text that does not parse gives a discarded value
    // instead of an exception, and that is neither null nor an object, so the two cases stay
    // distinct.
    nlohmann::json storedRecord(const std::string& name) const {
        std::ifstream in(dir / (name + ".json"));
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }

    void writeRecord(const std::string& name, const nlohmann::json& j) const {
        // The stream is a temporary that closes at the end of the statement, so the whole record
        // is in the file before the next start reads it.
        std::ofstream(dir / (name + ".json")) << j.dump();
    }

    fs::path dir;
};

TEST_F(GameDataInit, FirstStartWritesTheRecipeOrderAndALaterStartReadsItBack) {
    // Shows that the folder begins without a record, so the list found below must come from this
    // start.
    ASSERT_TRUE(storedRecord(ReceipController::RECORD).is_null());
    start();
    const nlohmann::json first = storedRecord(ReceipController::RECORD);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first.value("version", ""), "1");
    const auto list = first.at("list").get<std::vector<int>>();
    EXPECT_EQ(sorted(list), iota(10));
    EXPECT_EQ(ReceipController::getInstance().list(), list);

    // A later start with another seed: the stored order stands, the file is unchanged.
    engine::system::Random::global().seed(99);
    start();
    EXPECT_EQ(ReceipController::getInstance().list(), list);
    EXPECT_EQ(storedRecord(ReceipController::RECORD), first);
}

TEST_F(GameDataInit, StartIsFreshEveryRunButTheCustomerOrderIsShuffled) {
    start();
    EXPECT_TRUE(GameData::gotRecipes.empty());
    EXPECT_EQ(GameData::ungotRecipes, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 4, 9, 10}));
    EXPECT_EQ(sorted(GameData::customerIdxs), iota(5));

    // Over many starts every customer comes first (is taken from the back)
    // about a fifth of the time: the order is a uniform shuffle.
    std::array<int, 6> last{};
    // Each customer is expected 1000 / 5 = 200 times, and counts from 141 to 259 pass. The
    // standard deviation is about 12.6, so the margin of 60 is wide for a fair shuffle yet catches
    // a customer who is clearly favoured.
    const int runs = 1000;
    for (int i = 0; i < runs; ++i) {
        start();
        // Must stay an ASSERT: it proves that back() is between 1 and 5 before it is used as an
        // index into the six slots, of which slot 0 stays unused.
        ASSERT_EQ(sorted(GameData::customerIdxs), iota(5));
        ++last[static_cast<std::size_t>(GameData::customerIdxs.back())];
    }
    for (int c = 1; c <= 5; ++c) {
        EXPECT_GT(last[static_cast<std::size_t>(c)], runs / 5 - 60) << "customer " << c;
        EXPECT_LT(last[static_cast<std::size_t>(c)], runs / 5 + 60) << "customer " << c;
    }
}

TEST_F(GameDataInit, AStoredListThatIsNotARecipeListCountsAsAbsent) {
    // 4294967297 is 2^32 + 1, which a cast to 32 bits would turn into the valid id 1, so the range
    // has to be checked on the wide value.
    const std::vector<nlohmann::json> broken = {
        nlohmann::json::array(),                        // empty: a new list is made
        "1,2,3",                                        // not a list
        nlohmann::json::array({1, 2, "x"}),             // not whole numbers
        nlohmann::json::array({0, 1, 2}),               // out of range
        nlohmann::json::array({1, 2, 11}),              // past the last dish
        nlohmann::json::array({4294967297LL}),          // an id only after a narrowing cast
        nlohmann::json::array({1, 1, 2, 3, 4, 5, 6}),   // repeated
    };
    for (const auto& list : broken) {
        writeRecord(ReceipController::RECORD, {{"version", "1"}, {"list", list}});
        // The capture has to exist before start(), since the message is written during init.
        engine::system::TraceCapture trace;
        start();
        const auto stored = storedRecord(ReceipController::RECORD);
        EXPECT_EQ(sorted(stored.at("list").get<std::vector<int>>()), iota(10)) << list.dump();
        EXPECT_EQ(ReceipController::getInstance().list(), stored.at("list").get<std::vector<int>>());
        EXPECT_EQ(stored.value("version", ""), "1");
        // An empty list is replaced without demanding a message; the other rows must name the
        // record in the trace. For JSON, empty() is false for a string, so "1,2,3" is among those.
        if (!list.empty()) {
            EXPECT_TRUE(trace.contains("receip_index_data")) << list.dump();
        }
    }
    // A record with "version" but no "list" at all: made anew, quietly.
    writeRecord(ReceipController::RECORD, {{"version", "1"}});
    start();
    EXPECT_EQ(sorted(ReceipController::getInstance().list()), iota(10));
}

TEST_F(GameDataInit, ARecipeOrderFileTooDeepOrTooLargeIsKeptAsideAndMadeAnew) {
    // Valid JSON objects, but no record the game wrote: 50,000 levels would
    // overflow the stack when the new order is written back.
    const std::string deep = "{\"version\": \"1\", \"list\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    // 2u << 20 is 2,097,152, so the padding alone makes the file larger than 2 MiB.
    const std::string large = "{\"version\": \"1\", \"pad\": \"" + std::string(2u << 20, 'x') + "\"}";
    for (const std::string& contents : {deep, large}) {
        // Wiping the folder in each round frees the name ending in corrupt-1, which both rounds
        // expect.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "receip_index_data.json") << contents;
        engine::system::TraceCapture trace;
        start();
        EXPECT_TRUE(trace.contains("receip_index_data.json is corrupt"));
        EXPECT_EQ(sorted(ReceipController::getInstance().list()), iota(10));
        const nlohmann::json stored = storedRecord(ReceipController::RECORD);
        EXPECT_EQ(stored.value("version", ""), "1");
        EXPECT_EQ(stored.at("list").get<std::vector<int>>(), ReceipController::getInstance().list());
        std::ifstream aside(dir / "receip_index_data.json.corrupt-1", std::ios::binary);
        // Compared byte for byte: the rejected file must survive whole under its new name.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), contents);
        // The next start reads the order it wrote.
        const auto list = ReceipController::getInstance().list();
        start();
        EXPECT_EQ(ReceipController::getInstance().list(), list);
    }
}

TEST_F(GameDataInit, TheCollectionRecordIsOpenedButNeverWritten) {
    writeRecord("restaurant_collection", {{"kept", 7}});
    start();
    EXPECT_EQ(storedRecord("restaurant_collection"), (nlohmann::json{{"kept", 7}}));
}

struct LangCase {
    const char* system;
    int lang;
};

// Adds only the parameter interface, because TestWithParam would bring in a second Test base next
// to the one from GameDataInit.
class GameDataLanguage : public GameDataInit, public ::testing::WithParamInterface<LangCase> {};

TEST_P(GameDataLanguage, FromTheSystemLanguage) {
    engine::system::Capabilities caps;
    caps.language = GetParam().system;
    start(caps);
    EXPECT_EQ(GameData::lang, GetParam().lang);
    EXPECT_EQ(GameData::languageFor(GetParam().system), GetParam().lang);
}

// Case does not matter, and zh-CN also counts at the end of a longer tag such as zh-Hans-zh-CN.
// Plain zh and zh-HK fall to language 1 like any unlisted language.
INSTANTIATE_TEST_SUITE_P(Table, GameDataLanguage,
                         ::testing::Values(LangCase{"zh-CN", 2}, LangCase{"zh-TW", 3}, LangCase{"ZH-cn", 2},
                                           LangCase{"zh-Hans-zh-CN", 2}, LangCase{"en-US", 1}, LangCase{"en", 1},
                                           LangCase{"fr", 1}, LangCase{"zh-HK", 1}, LangCase{"zh", 1},
                                           LangCase{"", 1}),
                         [](const auto& info) {
                             return *info.param.system ? test_support::caseName(info.param.system) : std::string("none");
                         });

TEST(GameDataPlatform, IosAndAndroidFromTheDeviceStrings) {
    struct Row {
        const char* manufacturer;
        const char* os;
        bool ios, android;
    };
    // An x86_64 or i386 in the OS string rules out iOS even when the manufacturer says iOS. The
    // desktop row shows that Linux in both strings does not make a device Android.
    const Row rows[] = {
        {"Adobe iOS", "iPhone OS 16.1 iPhone14,2", true, false},
        {"Adobe iOS", "iPhone OS 16.1 x86_64", false, false},  // simulator
        {"Adobe iOS", "iPhone OS 9 i386", false, false},       // simulator
        {"Android Linux", "Linux 4.19 armv8", false, true},
        {"Desktop Linux", "Linux 6.1.0 x86_64", false, false},
    };
    engine::system::RecordStore store(fs::temp_directory_path() / "lt-gamedata-platform");
    for (const Row& r : rows) {
        engine::system::Capabilities caps;
        caps.manufacturer = r.manufacturer;
        caps.os = r.os;
        GameData::resetForTests();
        GameData::init(caps, store);
        EXPECT_EQ(GameData::isIOS(), r.ios) << r.manufacturer << " / " << r.os;
        EXPECT_EQ(GameData::isAndroid(), r.android) << r.manufacturer << " / " << r.os;
    }
    // This test has no fixture to clean up after it, so it resets the statics and removes its
    // folder itself.
    GameData::resetForTests();
    fs::remove_all(fs::temp_directory_path() / "lt-gamedata-platform");
}

}  // namespace
