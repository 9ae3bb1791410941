// The rating prompt's rules as pure functions: when it may show for each stored
// answer, what each answer stores, the review link and the texts per language.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/controller/RateController.hpp"

namespace {

using game::RateController;
using Stored = RateController::Stored;
using Answer = RateController::Answer;
using Version = std::optional<std::string>;

constexpr double kT0 = 1'700'000'000.0;  // the stamp of the stored answers below
constexpr double kTwoDays = 172800.0;

struct ShowCase {
    const char* name;
    Stored stored;
    double now;
    Version version;
    bool shows;
};

Stored later(Version v = "1.0.0") { return {static_cast<std::uint32_t>(kT0), 172800, std::move(v)}; }
Stored rated(Version v) { return {static_cast<std::uint32_t>(kT0), -1, std::move(v)}; }

class MayShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(MayShow, FollowsTheStoredAnswer) {
    const ShowCase& c = GetParam();
    EXPECT_EQ(RateController::mayShow(c.stored, c.now, c.version), c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MayShow,
    ::testing::Values(
        ShowCase{"NeverAnswered", Stored{}, kT0, "1.0.0", true},
        ShowCase{"NeverAnsweredNoVersion", Stored{}, kT0, std::nullopt, true},
        ShowCase{"LaterOneHourOn", later(), kT0 + 3600, "1.0.0", false},
        ShowCase{"LaterExactlyTwoDaysOn", later(), kT0 + kTwoDays, "1.0.0", false},
        ShowCase{"LaterJustPastTwoDays", later(), kT0 + kTwoDays + 0.001, "1.0.0", true},
        ShowCase{"LaterThreeDaysOn", later(), kT0 + 3 * 86400.0, "1.0.0", true},
        ShowCase{"LaterIgnoresVersionChange", later("1.0.0"), kT0 + 3600, "2.0.0", false},
        ShowCase{"LaterClockSetBack", later(), kT0 - 86400.0, "1.0.0", false},
        ShowCase{"LaterClockSetBackFarPast", later(), 0.0, "1.0.0", false},
        ShowCase{"RatedSameVersion", rated("1.0.0"), kT0 + 365 * 86400.0, "1.0.0", false},
        ShowCase{"RatedOtherVersion", rated("1.0.0"), kT0 + 1, "1.0.1", true},
        ShowCase{"RatedUnsetAndUnset", rated(std::nullopt), kT0 + 365 * 86400.0, std::nullopt, false},
        ShowCase{"RatedUnsetThenVersioned", rated(std::nullopt), kT0, "1.0.0", true},
        ShowCase{"RatedVersionedThenUnset", rated("1.0.0"), kT0, std::nullopt, true},
        ShowCase{"RatedEmptyIsNotUnset", rated(""), kT0, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RateAnswer, StoresStampTimesAndVersion) {
    const Stored now = RateController::answerRecord(Answer::RateNow, kT0 + 0.75, "3.1");
    EXPECT_EQ(now.stamp, static_cast<std::uint32_t>(kT0));
    EXPECT_EQ(now.times, -1);
    EXPECT_EQ(now.version, Version("3.1"));

    const Stored lt = RateController::answerRecord(Answer::Later, kT0 + 0.75, std::nullopt);
    EXPECT_EQ(lt.stamp, static_cast<std::uint32_t>(kT0));
    EXPECT_EQ(lt.times, 172800);
    EXPECT_EQ(lt.version, std::nullopt);
}

TEST(RateAnswer, AnswerThenRulesRoundTrip) {
    // "Later" comes back after two days; "Rate it Now" only after an update.
    const Stored lt = RateController::answerRecord(Answer::Later, kT0 + 0.5, "1");
    EXPECT_FALSE(RateController::mayShow(lt, kT0 + 0.5 + kTwoDays - 1, "1"));
    EXPECT_TRUE(RateController::mayShow(lt, kT0 + kTwoDays + 0.5, "1"));
    const Stored rn = RateController::answerRecord(Answer::RateNow, kT0, std::nullopt);
    EXPECT_FALSE(RateController::mayShow(rn, kT0 + 1e7, std::nullopt));
}

TEST(RateAnswer, WholeSecondsStaysInTheRecordRange) {
    EXPECT_EQ(RateController::wholeSeconds(12.99), 12u);
    EXPECT_EQ(RateController::wholeSeconds(-5.0), 0u);
    EXPECT_EQ(RateController::wholeSeconds(std::nan("")), 0u);
    EXPECT_EQ(RateController::wholeSeconds(1e12), std::numeric_limits<std::uint32_t>::max());
}

struct LinkCase {
    const char* os;
    const char* link;
};

class ReviewLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ReviewLink, PerOperatingSystem) {
    EXPECT_EQ(RateController::reviewLink(GetParam().os, "itunes.apple.com", 1234567890,
                                         "com.brisvane.apps.lumotavern.velkor"),
              GetParam().link);
}

constexpr const char* kIos = "itms-apps://itunes.apple.com/us/app/id1234567890?mt=8&action=write-review";
constexpr const char* kAndroid =
    "market://details?id=com.brisvane.apps.lumotavern.velkor&showAllReviews=true";

INSTANTIATE_TEST_SUITE_P(Table, ReviewLink,
                         ::testing::Values(LinkCase{"iPhone OS 9.3.5 iPhone8,1", kIos},
                                           LinkCase{"IPHONE OS 12", kIos},
                                           LinkCase{"Linux 3.4.0-perf", kAndroid},
                                           LinkCase{"iPad OS 9.3", kAndroid},
                                           LinkCase{"Windows 10", kAndroid},
                                           LinkCase{"", kAndroid}));

TEST(RateTexts, LanguagePicksTheTexts) {
    struct Row {
        const char* system;
        int lang;
        RateController::Texts texts;
    };
    const RateController::Texts en{
        "Rate this game",
        "Rate this game please! We appreciate your comments as they means a lot to us!",
        "Rate it Now", "Remind Me Later"};
    const Row rows[] = {
        {"zh-CN", 2,
         {"请给个好评吧", "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢",
          "给好评", "稍后提醒"}},
        {"zh-tw", 3,
         {"請給個好評吧", "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝",
          "給好評", "稍後提醒"}},
        {"en-US", 1, en},
        {"fr-FR", 1, en},
        {"", 1, en},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.system);
        const int lang = RateController::languageFor(r.system);
        ASSERT_EQ(lang, r.lang);
        const RateController::Texts& t = RateController::texts(lang);
        EXPECT_EQ(t.title, r.texts.title);
        EXPECT_EQ(t.message, r.texts.message);
        EXPECT_EQ(t.rateNow, r.texts.rateNow);
        EXPECT_EQ(t.later, r.texts.later);
    }
}

}  // namespace
