/*
 * Checks the advertising bridge in both directions. Reports from the extension are queued by
 * report() and reach the bridge's listeners as typed events during pump(); calls on the bridge are
 * recorded by the fake extension and compared by name and arguments. launch() picks the platform
 * and whether the extension exists, and each test calls it before the first getInstance(), because
 * the bridge's behaviour depends on both.
 */
#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "OutwardFixture.hpp"
#include "game/ane/AirGDT/events/BannerAdEvent.hpp"
#include "game/ane/AirGDT/events/InterstitialAdEvent.hpp"
#include "game/ane/AirGDT/events/NativeAdEvent.hpp"
#include "game/ane/AirGDT/events/SplashAdEvent.hpp"
#include "game/ane/AirGDT/events/VideoAdEvent.hpp"

namespace engine::system {
// Readable failure messages for call arguments.
inline void PrintTo(const ExtensionValue& v, std::ostream* os) { *os << v.describe(); }
}  // namespace engine::system

using game::AirGDT;
using nlohmann::json;

namespace {

// What a listener heard: the type and the fields of its kind, as JSON.
struct Heard {
    std::string type;
    // Stays an empty object for event kinds without data, such as splash and native, and the table
    // expects exactly that for them.
    json fields;
};

// Copies the values out of the event while it is being dispatched, so the test can compare them
// after pump() has returned.
Heard describe(engine::Event& e) {
    Heard h{e.type(), json::object()};
    if (auto* i = e.as<game::InterstitialAdEvent>()) h.fields = {{"adShowed", i->adShowed}};
    if (auto* v = e.as<game::VideoAdEvent>()) h.fields = {{"extraData", v->extraData}};
    if (auto* b = e.as<game::BannerAdEvent>()) h.fields = {{"screenWidth", b->screenWidth}, {"adHeight", b->adHeight}};
    return h;
}

// The test listens to all of these at once, so an event of the wrong kind is caught as well. A
// type left out here would go unheard, and a case that expects no event would pass in spite of it.
const char* const kAllTypes[] = {game::SplashAdEvent::AD_COMPLETE, game::InterstitialAdEvent::AD_COMPLETE,
                                 game::VideoAdEvent::VIDEO_COMPLETE, game::VideoAdEvent::VIDEO_Event,
                                 game::NativeAdEvent::AD_COMPLETE,   game::BannerAdEvent::BANNER_RECEIVED};

struct ReportCase {
    const char* name;
    // Selects how the report is treated: the same splash JSON gives an event under "ads" and none
    // under "log".
    const char* code;
    // Carries the report's text, which for "ads" is expected to be a JSON object.
    const char* level;
    // Empty means that no listener may hear anything.
    std::optional<Heard> expected;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// ReportCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class OutwardBridgeReport : public OutwardTest, public ::testing::WithParamInterface<ReportCase> {};

}  // namespace

TEST_P(OutwardBridgeReport, SendsTheEventOfItsKind) {
    const ReportCase& c = GetParam();
    launch(ANDROID);
    auto bridge = AirGDT::getInstance();
    ASSERT_TRUE(bridge->hasContext());
    std::vector<Heard> heard;
    for (const char* type : kAllTypes) {
        bridge->addEventListener(type, [&heard](engine::Event& e) { heard.push_back(describe(e)); });
    }

    // The text goes first and the code second, the reverse of the order in ReportCase. Both are
    // strings, so a swap would still compile.
    report(c.level, c.code);
    EXPECT_TRUE(heard.empty()) << "reports arrive between frames";
    pump();

    // Holds for reports that lead to no event too, so a malformed or unknown report still leaves
    // its text in the trace.
    EXPECT_TRUE(trace.contains(std::string("[AirGDT] ") + c.level));
    if (!c.expected) {
        // The message is evaluated only when the expectation fails, that is when heard has an
        // element, so front() is never called on an empty vector.
        EXPECT_TRUE(heard.empty()) << heard.front().type;
        return;
    }
    // Stops the test here on a wrong count, because the lines below index the first element.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, c.expected->type);
    EXPECT_EQ(heard[0].fields, c.expected->fields);
}

// Some rows pin down conversions. "complete" counts only as the text "true", so a JSON true gives
// adShowed false. Banner sizes become whole numbers: 720.9 is cut to 720 and the text "90" is read
// as 90. A video action other than "complete" becomes video_event, with the report's "event"
// passed on as "message". Case names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, OutwardBridgeReport,
    ::testing::Values(
        ReportCase{"SplashShow", "ads", R"({"type":"splash","action":"show"})", Heard{"splash_complete", json::object()}},
        ReportCase{"SplashClosed", "ads", R"({"type":"splash","action":"closed"})",
                   Heard{"splash_complete", json::object()}},
        ReportCase{"InterstitialLoaded", "ads", R"({"type":"interstitial","action":"loaded"})", std::nullopt},
        ReportCase{"InterstitialShown", "ads", R"({"type":"interstitial","action":"closed","complete":"true"})",
                   Heard{"interstitial_complete", {{"adShowed", true}}}},
        ReportCase{"InterstitialNotShown", "ads", R"({"type":"interstitial","action":"closed","complete":"false"})",
                   Heard{"interstitial_complete", {{"adShowed", false}}}},
        ReportCase{"InterstitialCompleteNotText", "ads", R"({"type":"interstitial","action":"closed","complete":true})",
                   Heard{"interstitial_complete", {{"adShowed", false}}}},
        ReportCase{"VideoComplete", "ads", R"({"type":"video","action":"complete","complete":"true"})",
                   Heard{"video_complete", {{"extraData", {{"complete", true}}}}}},
        ReportCase{"VideoOther", "ads", R"({"type":"video","action":"reward","event":"rewarded","extra":{"n":1}})",
                   Heard{"video_event", {{"extraData", {{"message", "rewarded"}, {"extra", {{"n", 1}}}}}}}},
        ReportCase{"NativeComplete", "ads", R"({"type":"native","action":"complete"})",
                   Heard{"ad_complete", json::object()}},
        ReportCase{"NativeShow", "ads", R"({"type":"native","action":"show"})", std::nullopt},
        ReportCase{"BannerShow", "ads", R"({"type":"banner","action":"show","width":1080,"height":150})",
                   Heard{"banner received", {{"screenWidth", 1080}, {"adHeight", 150}}}},
        ReportCase{"BannerFraction", "ads", R"({"type":"banner","action":"show","width":720.9,"height":"90"})",
                   Heard{"banner received", {{"screenWidth", 720}, {"adHeight", 90}}}},
        ReportCase{"BannerClosed", "ads", R"({"type":"banner","action":"closed"})", std::nullopt},
        ReportCase{"UnknownType", "ads", R"({"type":"reward","action":"closed"})", std::nullopt},
        ReportCase{"TypeNotText", "ads", R"({"type":1,"action":"closed"})", std::nullopt},
        ReportCase{"NotJson", "ads", "splash closed", std::nullopt},
        ReportCase{"JsonNotObject", "ads", R"(["splash"])", std::nullopt},
        ReportCase{"LogCode", "log", R"({"type":"splash","action":"show"})", std::nullopt},
        ReportCase{"OtherCode", "error", "no fill", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutwardTest, BridgeInitSendsTheDefaultsWithTheConfigurationCopiedOver) {
    launch(ANDROID);
    auto bridge = AirGDT::getInstance();
    bridge->init(json{{"limits", 3}});
    // The second configuration omits "limits", and the second call must not contain it: each init
    // starts from the defaults again, not from the previous result. "extra" is not among the
    // defaults and still goes through.
    bridge->init(json{{"bannerPosition", 1}, {"appId", "gdt-app"}, {"extra", {{"k", "v"}}}});

    const auto calls = extension->callsOf("init");
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    // The whole configuration travels as one JSON string. It is parsed before comparing, so key
    // order and spacing do not matter.
    ASSERT_EQ(calls[0].args[0].kind(), engine::system::ExtensionValue::Kind::String);
    // clang-format off
    EXPECT_EQ(json::parse(calls[0].args[0].asString()),
              (json{{"appId", ""}, {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 2},
                    {"interstitialId", ""}, {"videoId", ""}, {"nativeId", ""}, {"limits", 3}}));
    EXPECT_EQ(json::parse(calls[1].args[0].asString()),
              (json{{"appId", "gdt-app"}, {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 1},
                    {"interstitialId", ""}, {"videoId", ""}, {"nativeId", ""}, {"extra", {{"k", "v"}}}}));
    // clang-format on
}

TEST_F(OutwardTest, BridgeCallsGoByNameWithTheirArguments) {
    using V = engine::system::ExtensionValue;
    launch(ANDROID);
    auto bridge = AirGDT::getInstance();
    // Both queries are answered with true, so a true result below must have come from the
    // extension.
    extension->answer("isInterstitialReady", V(true));
    extension->answer("isVideoReady", V(true));

    // Called without an argument, it must still send an explicit false.
    bridge->showInterstitial();
    bridge->showInterstitial(true);
    // The bridge adds a second argument of 1 that the caller did not give.
    bridge->makeToast("hi");
    bridge->hideBanner(true);
    bridge->setBannerPosition(4);
    EXPECT_TRUE(bridge->isInterstitialReady());
    EXPECT_TRUE(bridge->isVideoReady());

    std::vector<std::pair<std::string, std::vector<V>>> got;
    for (const auto& c : extension->calls()) got.emplace_back(c.name, c.args);
    const std::vector<std::pair<std::string, std::vector<V>>> want = {
        {"showInterstitial", {V(false)}}, {"showInterstitial", {V(true)}}, {"makeToast", {V("hi"), V(1)}},
        {"hideBanner", {V(true)}},        {"setBannerPosition", {V(4)}},   {"isInterstitialReady", {}},
        {"isVideoReady", {}},
    };
    // Compares the full list in order, so an extra call, including one made by getInstance(),
    // would fail the test.
    EXPECT_EQ(got, want);
}

TEST_F(OutwardTest, BridgeOffAndroidCallsNothingAndQueriesAnswerFalse) {
    launch("Desktop Linux");
    // The extension would say true, so the false below shows that the bridge answered without
    // asking it.
    extension->answer("isInterstitialReady", engine::system::ExtensionValue(true));
    auto bridge = AirGDT::getInstance();
    EXPECT_FALSE(AirGDT::isSupported());
    bridge->init(json::object());
    bridge->showInterstitial(true);
    bridge->removeAds();
    EXPECT_FALSE(bridge->isInterstitialReady());
    EXPECT_FALSE(bridge->isVideoReady());
    EXPECT_TRUE(extension->calls().empty());
}

TEST_F(OutwardTest, BridgeIsASingleton) {
    launch(ANDROID);
    auto first = AirGDT::getInstance();
    EXPECT_EQ(AirGDT::getInstance(), first);
    // Caught by hand so that the text of the exception can be checked along with its type.
    try {
        AirGDT::create();
        ADD_FAILURE() << "a second bridge was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This is a singleton, use getInstance() instead.");
    }
    // Neither the second getInstance() nor the refused create() may ask for another context.
    EXPECT_EQ(host->requested().size(), 1u) << "one extension context for the run";
}

TEST_F(OutwardTest, BridgeWithoutContextTracesEachTryAndRegistersNothing) {
    launch(ANDROID, /*withExtension=*/false);
    const std::string error =
        "[AirGDT] Error - Extension context is null. Please check if extension.xml is set up correctly.";
    // Both pointers are held at the same time, so different addresses do mean two different
    // objects.
    auto a = AirGDT::getInstance();
    auto b = AirGDT::getInstance();
    EXPECT_FALSE(a->hasContext());
    EXPECT_NE(a, b) << "nothing registered, so each getInstance tries again";
    // One line per getInstance(). The count is taken before create() below, which makes a further
    // attempt.
    EXPECT_EQ(std::count(trace.lines().begin(), trace.lines().end(), error), 2);
    a->showInterstitial(true);  // a call on a missing context does nothing
    EXPECT_FALSE(a->isVideoReady());
    // create() throws only once an instance is registered, and without a context none was.
    EXPECT_NO_THROW(AirGDT::create());
}

TEST_F(OutwardTest, BridgeTracesReportsOnlyWhileLogEnabled) {
    launch(ANDROID);
    auto bridge = AirGDT::getInstance();
    int splashes = 0;
    bridge->addEventListener(game::SplashAdEvent::AD_COMPLETE, [&](engine::Event&) { ++splashes; });
    bridge->logEnabled = false;
    // The code is left at its default, under which the report still becomes an event.
    report(R"({"type":"splash","action":"closed"})");
    pump();
    EXPECT_EQ(splashes, 1);
    // Searches for the bare prefix, so a traced report would be found whatever its text.
    EXPECT_FALSE(trace.contains("[AirGDT] "));
}
