// The rating prompt over the system services: the record "rate" left by an
// earlier run decides whether the prompt shows, each answer writes the record
// to the device before anything else, and "Rate it Now" opens the review page
// through the store extension on Android only.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "StoreFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using engine::system::AlertAnswer;
using game::RateController;
using nlohmann::json;

// The wall-clock time, in seconds, at which the stored answers in these tests were given.
constexpr double kStamp = 1'700'000'000;
// 2 * 86400 seconds, the same number that a "later" answer stores under "times".
constexpr double kTwoDays = 172800;
constexpr const char* kReviewLink = "market://details?id=com.brisvane.apps.lumotavern.velkor&showAllReviews=true";

// What an earlier run left behind, the clock and app version of this run, and whether the prompt
// should appear.
struct ShowRow {
    const char* name;
    json record;  // null: no record file yet
    double now;
    const char* version;  // "" = the descriptor has none
    bool shows;
    friend void PrintTo(const ShowRow& r, std::ostream* os) { *os << r.name; }
};

// A "remind me later" record: "times" is the number of seconds to wait after "stamp".
json later(const char* v = "1.0.0") { return {{"stamp", kStamp}, {"times", 172800}, {"version", v}}; }
// A "rated" record: -1 under "times" marks it. Passing null leaves the version key out entirely,
// as happens when the app had no version at the time of the answer.
json rated(const char* v) {
    json j{{"stamp", kStamp}, {"times", -1}};
    if (v) j["version"] = v;
    return j;
}

// The TEST_F cases further down share this fixture. They must not call GetParam(), which has a
// value only inside a TEST_P.
class RateShow : public StoreTest, public ::testing::WithParamInterface<ShowRow> {};

TEST_P(RateShow, StoredAnswerDecides) {
    const ShowRow& r = GetParam();
    // The record file and the clock are set before launch(), so the run starts with them in place.
    // A null record writes no file at all, which is the first-run case.
    if (!r.record.is_null()) writeRate(r.record);
    wallSeconds = r.now;
    launch({}, r.version);
    RateController::getInstance().init(0, "com.brisvane.apps.lumotavern.velkor");
    RateController::getInstance().show();
    EXPECT_EQ(alerts->shown().size(), r.shows ? 1u : 0u);
    // Showing alone writes nothing.
    EXPECT_EQ(rateOnDisk(), r.record);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RateShow,
    ::testing::Values(ShowRow{"NeverAnswered", nullptr, kStamp, "1.0.0", true},
                      ShowRow{"EmptyRecord", json::object(), kStamp, "1.0.0", true},
                      ShowRow{"LaterOneHourOn", later(), kStamp + 3600, "1.0.0", false},
                      ShowRow{"LaterExactlyTwoDaysOn", later(), kStamp + kTwoDays, "1.0.0", false},
                      ShowRow{"LaterJustPastTwoDays", later(), kStamp + kTwoDays + 0.5, "1.0.0", true},
                      ShowRow{"LaterAfterAnUpdateStillWaits", later(), kStamp + 3600, "2.0.0", false},
                      ShowRow{"LaterClockSetBack", later(), kStamp - 86400, "1.0.0", false},
                      ShowRow{"RatedSameVersionYearsOn", rated("1.0.0"), kStamp + 1e8, "1.0.0", false},
                      ShowRow{"RatedThenUpdated", rated("1.0.0"), kStamp + 1, "1.0.1", true},
                      ShowRow{"RatedUnsetAndStillUnset", rated(nullptr), kStamp + 1e8, "", false},
                      ShowRow{"RatedUnsetThenVersioned", rated(nullptr), kStamp, "1.0.0", true},
                      ShowRow{"RatedVersionedThenUnset", rated("1.0.0"), kStamp, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One answer to the prompt, the record it must leave on the device and whether the store page
// opens.
struct AnswerRow {
    const char* name;
    AlertAnswer answer;
    const char* version;
    json written;  // null: nothing written
    bool opensStore;
    friend void PrintTo(const AnswerRow& r, std::ostream* os) { *os << r.name; }
};

class RateAnswer : public StoreTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(RateAnswer, WritesTheRecordThenOpensTheStore) {
    const AnswerRow& r = GetParam();
    // The fraction checks that the stored stamp is cut to whole seconds: 1700000000.75 is written
    // as 1700000000, where rounding would give 1700000001.
    wallSeconds = kStamp + 0.75;
    launch({ANDROID}, r.version);
    RateController::getInstance().init(0, "com.brisvane.apps.lumotavern.velkor");
    // At the moment the store is asked, the answer must already be on the device.
    json onDiskWhenStoreAsked;
    // Reads the file from inside the store call. A record written only after the call would look
    // right at the end of the test but not here.
    extension->onCall([&](const auto&) { onDiskWhenStoreAsked = rateOnDisk(); });

    // The scripted answer is delivered by pump(), not by show(), which leaves a moment in between
    // to check that nothing has been stored yet.
    alerts->script(r.answer);
    RateController::getInstance().show();
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(rateOnDisk(), nullptr) << "nothing is stored before the answer arrives";
    pump();

    EXPECT_EQ(rateOnDisk(), r.written);
    const auto calls = extension->callsOf("gotoMarket");
    if (r.opensStore) {
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].args.size(), 1u);
        EXPECT_EQ(calls[0].args[0].asString(), kReviewLink);
        EXPECT_EQ(onDiskWhenStoreAsked, r.written);
        EXPECT_TRUE(trace.contains(std::string("[AirVelkor] gotoMarket ") + kReviewLink));
    } else {
        EXPECT_TRUE(calls.empty());
    }

    // The next reward of the same run follows what was written.
    RateController::getInstance().show();
    // Dismissing writes nothing, so the prompt comes up a second time. After "later" no time has
    // passed, and after "rate now" the version is unchanged, so the count stays at one.
    EXPECT_EQ(alerts->shown().size(), r.answer == AlertAnswer::Dismissed ? 2u : 1u);
}

// The stamp and wait are whole numbers in the expected records, and the row without a version
// expects no version key rather than an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, RateAnswer,
    // clang-format off
    ::testing::Values(
        AnswerRow{"RateNow", AlertAnswer::First, "1.0.0",
                  json{{"stamp", 1700000000}, {"times", -1}, {"version", "1.0.0"}}, true},
        AnswerRow{"RateNowNoVersion", AlertAnswer::First, "", json{{"stamp", 1700000000}, {"times", -1}}, true},
        AnswerRow{"Later", AlertAnswer::Second, "1.0.0",
                  json{{"stamp", 1700000000}, {"times", 172800}, {"version", "1.0.0"}}, false},
        AnswerRow{"Dismissed", AlertAnswer::Dismissed, "1.0.0", nullptr, false}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

// A file that can't be used counts as no answer: the prompt shows, and the new answer goes into a
// fresh record while the old bytes stay under another name.
TEST_F(RateShow, ARecordFileNestedTooDeepIsKeptAsideAndTheAnswerStillStored) {
    // A valid object 50,000 levels deep: writing it back would overflow the stack.
    const std::string deep = "{\"stamp\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before launch().
    std::ofstream(dataDir / "rate.json") << deep;
    wallSeconds = kStamp;
    launch({});
    RateController::getInstance().init(0, "com.brisvane.apps.lumotavern.velkor");
    EXPECT_TRUE(trace.contains("rate.json is corrupt (nested deeper than"));
    alerts->script(AlertAnswer::Second);
    RateController::getInstance().show();
    ASSERT_EQ(alerts->shown().size(), 1u);
    pump();
    EXPECT_EQ(rateOnDisk(), (json{{"stamp", 1700000000}, {"times", 172800}, {"version", "1.0.0"}}));
    // Opened in binary so that the comparison covers the exact bytes.
    std::ifstream aside(dataDir / "rate.json.corrupt-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), deep);
}

// Three launches stand for three runs over the same data directory, each with a new list of shown
// alerts. The clock first moves on by 172799 seconds, one short of the wait, then by 2 more to
// 172801, just past it.
TEST_F(RateShow, LaterComesBackInALaterRunAfterTwoDays) {
    launch({});
    RateController::getInstance().init(0, "p");
    alerts->script(AlertAnswer::Second);
    RateController::getInstance().show();
    pump();

    wallSeconds += kTwoDays - 1;
    launch({});
    RateController::getInstance().init(0, "p");
    RateController::getInstance().show();
    EXPECT_TRUE(alerts->shown().empty());

    wallSeconds += 2;
    launch({});
    RateController::getInstance().init(0, "p");
    RateController::getInstance().show();
    EXPECT_EQ(alerts->shown().size(), 1u);
}

// The second show() is dropped, not queued: one alert is shown and none is waiting. Once the first
// has been answered and pumped, show() works again.
TEST_F(RateShow, OneOpenPromptAtATime) {
    launch({});
    RateController::getInstance().init(0, "p");
    RateController::getInstance().show();
    RateController::getInstance().show();
    EXPECT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(sys->alerts().waiting(), 0u);
    alerts->answer(AlertAnswer::Dismissed);
    pump();
    RateController::getInstance().show();
    EXPECT_EQ(alerts->shown().size(), 2u);
}

// With no init() there is no prompt, even though nothing has been answered yet.
TEST_F(RateShow, ShowBeforeInitDoesNothing) {
    launch({});
    RateController::getInstance().show();
    EXPECT_TRUE(alerts->shown().empty());
}

// The prompt is still open when the controller is reset, so its answer arrives for a controller
// that is gone. It must neither write a record nor open the store.
TEST_F(RateShow, AnswerAfterResetIsDropped) {
    launch({ANDROID});
    RateController::getInstance().init(0, "p");
    RateController::getInstance().show();
    RateController::resetForTests();
    alerts->answer(AlertAnswer::First);
    pump();
    EXPECT_EQ(rateOnDisk(), nullptr);
    EXPECT_TRUE(extension->callsOf("gotoMarket").empty());
}

// The answer counts as rated on any platform; only the store call is limited to Android.
TEST_F(RateShow, RateNowOffAndroidStoresAndOpensNothing) {
    launch({DESKTOP});
    RateController::getInstance().init(0, "p");
    alerts->script(AlertAnswer::First);
    RateController::getInstance().show();
    pump();
    // The default of 0 stands in for a missing key, so only a stored -1 passes.
    EXPECT_EQ(rateOnDisk().value("times", 0), -1);
    EXPECT_TRUE(extension->calls().empty());
    EXPECT_FALSE(trace.contains("[AirVelkor] gotoMarket"));
}

// A system language tag and the four texts the prompt must show for it.
struct LangRow {
    const char* system;
    const char* title;
    const char* message;
    const char* first;
    const char* second;
    friend void PrintTo(const LangRow& r, std::ostream* os) { *os << r.system; }
};

// Its own fixture because the parameter type differs from that of the other two suites.
class RateTexts : public StoreTest, public ::testing::WithParamInterface<LangRow> {};

TEST_P(RateTexts, FollowTheSystemLanguage) {
    Device d;
    d.language = GetParam().system;
    launch(d);
    RateController::getInstance().init(0, "p");
    RateController::getInstance().show();
    ASSERT_EQ(alerts->shown().size(), 1u);
    const auto& a = alerts->shown()[0];
    EXPECT_EQ(a.title, GetParam().title);
    EXPECT_EQ(a.message, GetParam().message);
    EXPECT_EQ(a.firstLabel, GetParam().first);
    EXPECT_EQ(a.secondLabel, GetParam().second);
}

// Shared by the English row and the French one, which has no texts of its own and must fall back
// to these.
constexpr LangRow kEnglish{"en-US", "Rate this game",
                           "Rate this game please! We appreciate your comments as they means a lot to us!",
                           "Rate it Now", "Remind Me Later"};

// gtest case names may not contain a hyphen, so the language tag goes through caseName() rather
// than being used as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, RateTexts,
    ::testing::Values(
        LangRow{"zh-CN", "请给个好评吧",
                "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢", "给好评",
                "稍后提醒"},
        LangRow{"zh-TW", "請給個好評吧",
                "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝", "給好評",
                "稍後提醒"},
        kEnglish, LangRow{"fr-FR", kEnglish.title, kEnglish.message, kEnglish.first, kEnglish.second}),
    [](const auto& info) { return test_support::caseName(info.param.system); });

// init() without arguments takes the ids from the settings. The same settings serve both launches,
// and the device decides which are used: iOS builds its link from the numeric id and the host,
// Android from the package id.
TEST_F(RateShow, ReviewLinkAndIdsFromSettings) {
    settings = {{"rateIosAppId", 987654321}, {"rateGooglePlayId", "com.example.other"}, {"iosStoreHost", "apps.example.com"}};
    Device iphone;
    iphone.manufacturer = "iOS";
    iphone.os = "iPhone OS 12.1 iPhone10,3";
    launch(iphone);
    RateController::getInstance().init();
    EXPECT_EQ(RateController::getInstance().rateURL(),
              "itms-apps://apps.example.com/us/app/id987654321?mt=8&action=write-review");

    launch({ANDROID});
    RateController::getInstance().init();
    EXPECT_EQ(RateController::getInstance().rateURL(), "market://details?id=com.example.other&showAllReviews=true");
}

}  // namespace

namespace {

// Runs the real assets/app.json through the same path, so a wrong package id in the shipped
// settings fails here and not only on a device.
TEST_F(RateShow, ShippedDescriptorGivesTheGamesReviewLink) {
    const auto shipped = engine::system::AppDescriptor::load(std::filesystem::path(LT_SOURCE_DIR) / "assets" / "app.json");
    ASSERT_TRUE(shipped);
    settings = shipped->settings;
    launch({ANDROID});
    RateController::getInstance().init();
    EXPECT_EQ(RateController::getInstance().rateURL(), kReviewLink);
}

}  // namespace
