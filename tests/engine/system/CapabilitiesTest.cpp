/*
 * Checks what the program learns about its surroundings: language, platform and screen from
 * detection with overrides, and its own id, names and settings from a JSON descriptor. Detection
 * receives a lookup function in place of the process environment, so the language rows do not
 * depend on the machine running them. The descriptor tests write a file into a temporary folder
 * and load it, read the one in the source tree, or parse JSON in memory. A failed load returns
 * nothing and explains itself through the error text.
 */
#include "engine/system/Capabilities.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "TestSupport.hpp"
#include "engine/system/AppDescriptor.hpp"

using namespace engine::system;

namespace {

// The game's language rule: 2 simplified Chinese, 3 traditional, else 1.
int gameLanguage(std::string language) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold. Lower case lets "zh-CN" match the patterns below.
    std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
    // The patterns use a hyphen, so a raw locale such as "zh_CN" would fall through to 1.
    // Detection has to turn it into "zh-CN" first.
    if (language.find("zh-cn") != std::string::npos) return 2;
    if (language.find("zh-tw") != std::string::npos) return 3;
    return 1;
}

// `env` lists the only variables the row sets, and `override` is empty when nothing is forced.
// `language` is the expected result of detection, and `gameLang` the number the rule above makes
// of it.
struct LanguageCase {
    const char* label;
    std::map<std::string, std::string> env;
    // The word is special only in certain places of a declaration, such as after a member
    // function's parameters, so it is a valid field name.
    std::optional<std::string> override;
    const char* language;
    int gameLang;
};

class SystemLanguage : public ::testing::TestWithParam<LanguageCase> {};

}  // namespace

TEST_P(SystemLanguage, ResolvesToTheGamesLanguageFromInjectedEnvironment) {
    const auto& c = GetParam();
    CapabilityOverrides o;
    o.language = c.override;
    // Behaves like getenv: null for a variable that is not set, otherwise its text. The pointer
    // refers to the string inside the test parameter, which outlives the call.
    auto caps = detectCapabilities(o, [&](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(caps.language, c.language);
    EXPECT_EQ(gameLanguage(caps.language), c.gameLang);
}

// The rows fix both precedence and spelling. LC_ALL wins over LC_MESSAGES, which wins over LANG,
// and an override beats them all. "zh_CN.GB18030@stroke" loses its codeset and modifier and
// becomes "zh-CN", "zh_Hant" becomes "zh-TW", and "en_US.UTF-8" shrinks to "en". "zh-HK" keeps its
// region and so matches neither Chinese pattern, which gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemLanguage,
    // clang-format off
    ::testing::Values(LanguageCase{"SimplifiedChinese", {{"LANG", "zh_CN.UTF-8"}}, {}, "zh-CN", 2},
                      LanguageCase{"TraditionalChinese", {{"LANG", "zh_TW.UTF-8"}}, {}, "zh-TW", 3},
                      LanguageCase{"HongKongIsEnglish", {{"LANG", "zh_HK.UTF-8"}}, {}, "zh-HK", 1},
                      LanguageCase{"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, {}, "en", 1},
                      LanguageCase{"French", {{"LANG", "fr_FR.UTF-8"}}, {}, "fr", 1},
                      LanguageCase{"PosixLocale", {{"LANG", "C"}}, {}, "en", 1},
                      LanguageCase{"NothingSet", {}, {}, "en", 1},
                      LanguageCase{"CodesetAndModifier", {{"LANG", "zh_CN.GB18030@stroke"}}, {}, "zh-CN", 2},
                      LanguageCase{"ScriptSubtag", {{"LANG", "zh_Hant"}}, {}, "zh-TW", 3},
                      LanguageCase{"LcAllWins", {{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "zh_CN"}, {"LANG", "en_US"}}, {}, "zh-TW", 3},
                      LanguageCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US"}}, {}, "zh-CN", 2},
                      LanguageCase{"EmptyLcAllIsSkipped", {{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, {}, "zh-CN", 2},
                      LanguageCase{"OverrideInGameForm", {{"LANG", "en_US.UTF-8"}}, "zh-CN", "zh-CN", 2},
                      LanguageCase{"OverrideAsLocale", {{"LANG", "zh_CN.UTF-8"}}, "zh_tw", "zh-TW", 3},
                      LanguageCase{"OverrideToEnglish", {{"LC_ALL", "zh_CN.UTF-8"}}, "en-US", "en", 1}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.label); });

TEST(Capabilities, DesktopStringsTakeNeitherPhoneBranchAndOverridesWin) {
    // The lookup finds no variable at all, so density and touch come from the last two arguments.
    auto caps = detectCapabilities({}, [](const char*) -> const char* { return nullptr; }, 144, true);
    EXPECT_EQ(caps.manufacturer.find("Android"), std::string::npos);
    EXPECT_EQ(caps.manufacturer.find("iOS"), std::string::npos);
    EXPECT_FALSE(caps.os.empty());
    EXPECT_EQ(caps.screenDpi, 144);
    EXPECT_TRUE(caps.touchscreen);

    CapabilityOverrides o;
    o.screenDpi = 326;
    o.touchscreen = false;
    // Detection is given the same 144 and true as before, so 326 and false can only come from the
    // overrides. An override of false has to count as set, not as absent.
    auto over = detectCapabilities(o, [](const char*) -> const char* { return nullptr; }, 144, true);
    EXPECT_EQ(over.screenDpi, 326);
    EXPECT_FALSE(over.touchscreen);
    // A density the display could not tell falls back to a usable value.
    EXPECT_GT(detectCapabilities({}, [](const char*) -> const char* { return nullptr; }, 0).screenDpi, 0);
}

TEST(AppDescriptor, LoadsIdVersionFrameRateAspectAndSettings) {
    TempDir dir;
    const auto file = dir.path() / "app.json";
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before it is loaded.
    std::ofstream(file) << R"({"id": "com.brisvane.apps.lumotavern.velkor", "versionNumber": "1.2.0",
        "frameRate": 24, "aspectRatio": "landscape",
        "settings": {"gdtConfigHost": "", "analyticsModule": false, "iosAppId": 123}})";
    std::string error;
    auto d = AppDescriptor::load(file, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->id, "com.brisvane.apps.lumotavern.velkor");
    EXPECT_EQ(d->versionNumber, "1.2.0");
    EXPECT_EQ(d->frameRate, 24);
    EXPECT_EQ(d->aspectRatio, "landscape");
    EXPECT_EQ(d->settingText("gdtConfigHost", "x"), "");
    EXPECT_EQ(d->settingText("missing", "fallback"), "fallback");
    // The fallback is the opposite of the stored value, so this passes only if the setting was
    // really read.
    EXPECT_FALSE(d->settingFlag("analyticsModule", true));
    EXPECT_EQ(d->settingNumber("iosAppId", 0), 123);
    // A setting of the wrong type yields the fallback, just as a missing one does.
    EXPECT_EQ(d->settingNumber("gdtConfigHost", 7), 7) << "text is not a number";
}

TEST(AppDescriptor, BadDescriptorsFailWithAMessageNamingTheFile) {
    TempDir dir;
    // `text` is the whole content of the file, and `says` a piece the error has to contain.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"(["id"])", "not an object"},
        {R"({"id": 5})", "\"id\" is not text"},
        {R"({"frameRate": 0})", "frameRate"},
        {R"({"settings": []})", "\"settings\" is not an object"},
        {R"({"name": "Lumo"})", "\"name\" is not an object"},
        {R"({"name": {"en": 1}})", "\"name\" is not an object"},
    };
    for (const auto& c : cases) {
        const auto file = dir.path() / "app.json";
        // Every round replaces the same file, so the text of the round before must not remain.
        std::ofstream(file, std::ios::trunc) << c.text;
        // Declared inside the loop, so a message from an earlier case cannot satisfy the checks of
        // this one.
        std::string error;
        EXPECT_FALSE(AppDescriptor::load(file, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("app.json"), std::string::npos) << error;
    }
    std::string error;
    // A file that is not there is reported the same way as a malformed one, through the empty
    // result and the error text.
    EXPECT_FALSE(AppDescriptor::load(dir.path() / "absent.json", &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos);
}

TEST(AppDescriptor, TheShippedDescriptorLoadsWhenPresent) {
    // The path starts from a macro set by the build, so the test does not depend on the working
    // directory.
    const std::filesystem::path file = std::filesystem::path(LT_SOURCE_DIR) / "assets" / "app.json";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no assets/app.json yet";
    std::string error;
    auto d = AppDescriptor::load(file, &error);
    // Ends the test on failure, because `d` is dereferenced from here on.
    ASSERT_TRUE(d) << error;
    EXPECT_FALSE(d->id.empty());
    EXPECT_EQ(d->frameRate, 24);
    // The window's title: the game's name in the player's language, English
    // for every language the game has no texts of.
    for (const auto& [language, name] : std::vector<std::pair<const char*, const char*>>{
             {"en", "Lumo Tavern"}, {"zh-CN", "露莫小馆"}, {"zh-TW", "露莫小館"}, {"zh-tw", "露莫小館"}, {"fr", "Lumo Tavern"}})
        EXPECT_EQ(d->nameFor(language), name) << language;
}

TEST(AppDescriptor, NameForALanguageFallsBackToEnglishThenToTheId) {
    auto d = AppDescriptor::fromJson(nlohmann::json::parse(R"({"id": "app.id", "name": {"en": "Shop", "zh-CN": "店"}})"));
    ASSERT_TRUE(d);
    // Language tags are matched without regard to case.
    EXPECT_EQ(d->nameFor("ZH-cn"), "店");
    // "zh-TW" does not borrow the "zh-CN" name, though both are Chinese: with no entry of its own
    // it goes straight to English.
    EXPECT_EQ(d->nameFor("zh-TW"), "Shop");
    EXPECT_EQ(d->nameFor(""), "Shop");
    // With the English name gone, "de" finds neither its own entry nor the fallback, which leaves
    // the id.
    d->names.erase("en");
    EXPECT_EQ(d->nameFor("de"), "app.id");
}
