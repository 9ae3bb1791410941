/*
 * Runs the advertisement controller against a fake native bridge, clock and alerts, and checks
 * when ads are on, when call-backs fire and when the bridge is called. A test starts a run with
 * launch(), calls init() and then lets report() and pump() play the native side. Reports are
 * queued, so nothing they cause is visible before pump(). The launch counter sits in a record that
 * outlives a run, while the controller and services belong to one run and are fetched again after
 * launch().
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "OutwardFixture.hpp"

using engine::system::AlertAnswer;
using engine::system::LifecycleEvent;
using game::GDTController;
using nlohmann::json;

namespace {

constexpr const char* kSplashDone = R"({"type":"splash","action":"closed"})";
constexpr const char* kInterstitialClosed = R"({"type":"interstitial","action":"closed","complete":"false"})";

class OutwardAds : public OutwardTest {
protected:
    // A launch on Android whose bridge reports the splash over as soon as the
    // ad network is initialised. Returns whether ads are on for this launch.
    bool androidLaunch(const json& config) {
        launch(ANDROID);
        // The handler has to be in place before init, because it answers from inside the bridge's
        // own init call. With ads off that call is not made, so no splash report is queued.
        extension->onCall([this](const engine::system::FakeExtensionContext::Call& c) {
            if (c.name == "init") report(kSplashDone);
        });
        auto splash = std::make_shared<Counter>();
        auto ads = GDTController::getInstance();
        ads->init(config, &Counter::hit, splash);
        // Read before pump() to tell the two paths apart: with ads on the queued splash report has
        // not arrived and the count is 0, with ads off it is already 1.
        const int insideInit = splash->calls;
        pump();
        EXPECT_EQ(splash->calls, 1) << "the splash call-back runs exactly once";
        const bool on = ads->adsOn();
        EXPECT_EQ(insideInit, on ? 0 : 1) << "ads off: the splash call-back runs inside init";
        EXPECT_EQ(extension->callsOf("init").size(), on ? 1u : 0u);
        return on;
    }

    std::optional<json> storedCount() {
        auto record = sys->records().open(GDTController::LIMITS_RECORD);
        if (!record || !record->has(GDTController::COUNT_KEY)) return std::nullopt;
        return record->get(GDTController::COUNT_KEY);
    }

    // Ads on, splash over: the state in which the game asks for interstitials.
    std::shared_ptr<GDTController> idleWithAds() {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return no value and do not
        // compile in a function that must return one.
        EXPECT_TRUE(androidLaunch(json::object()));
        extension->clearCalls();
        return GDTController::getInstance();
    }
};

// One row of the launch table. Both vectors need one entry per launch: the test loops over adsOn
// and uses the same index in counts. An empty entry in counts means that no counter may be stored.
struct LimitCase {
    const char* name;
    json config;
    std::vector<bool> adsOn;                 // per launch
    std::vector<std::optional<int>> counts;  // stored after each launch
};

// gtest finds this by argument-dependent lookup and prints the row's name in failures instead of
// the bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class OutwardLaunchLimit : public OutwardAds, public ::testing::WithParamInterface<LimitCase> {};

}  // namespace

TEST_P(OutwardLaunchLimit, CountsLaunchesAndKeepsAdsOffWithinTheLimit) {
    const LimitCase& c = GetParam();
    for (std::size_t i = 0; i < c.adsOn.size(); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i + 1));
        EXPECT_EQ(androidLaunch(c.config), c.adsOn[i]);
        const auto stored = storedCount();
        if (c.counts[i]) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(*stored, json(*c.counts[i]));
        } else {
            // gtest evaluates the streamed text just when the check fails, and then stored holds a
            // value, so the dereference never meets an empty optional.
            EXPECT_FALSE(stored) << *stored;
        }
    }
}

// The launch is counted first and compared after; ads stay off while the count is at most the
// limit. With a limit of 2, launches 1 and 2 are off and launch 3 is on, and the stored 4 shows
// that counting goes on past the limit. Without a usable positive limit nothing is stored. Row
// names become part of the test names, so gtest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, OutwardLaunchLimit,
    ::testing::Values(
        LimitCase{"Missing", json::object(), {true, true, true}, {std::nullopt, std::nullopt, std::nullopt}},
        LimitCase{"Zero", {{"limits", 0}}, {true, true, true}, {std::nullopt, std::nullopt, std::nullopt}},
        LimitCase{"Negative", {{"limits", -1}}, {true, true, true}, {std::nullopt, std::nullopt, std::nullopt}},
        LimitCase{"Text3", {{"limits", "3"}}, {false, false, false, true}, {1, 2, 3, 4}},
        LimitCase{"Two", {{"limits", 2}}, {false, false, true, true}, {1, 2, 3, 4}},
        LimitCase{"NotANumber", {{"limits", true}}, {true, true}, {std::nullopt, std::nullopt}},
        LimitCase{"TextNotANumber", {{"limits", "three"}}, {true}, {std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutwardAds, ALimitOfAnotherKindIsTraced) {
    // In nlohmann's brace syntax a pair that starts with a string becomes a key and its value,
    // while {1, 2} stays an array, so the config is {"limits":[1,2]}.
    androidLaunch({{"limits", {1, 2}}});
    EXPECT_TRUE(trace.contains("GDTController: \"limits\" is not a number ([1,2]); no launch limit"));
}

TEST_F(OutwardAds, ACorruptCounterStartsAgain) {
    launch(ANDROID);
    auto record = sys->records().open(GDTController::LIMITS_RECORD);
    record->set(GDTController::COUNT_KEY, "many");
    // Flushed and let go before the next launch, so that the new run finds the bad value in the
    // data folder.
    record->flush();
    record.reset();
    // The unusable text counts as no earlier launch: the count becomes 1, which is within the
    // limit of 1, so ads stay off.
    EXPECT_FALSE(androidLaunch({{"limits", 1}}));
    EXPECT_EQ(storedCount(), json(1));
    EXPECT_TRUE(trace.contains("launch counter \"many\" is not a whole number"));
}

// The rules behind the launch table, called directly. A whole number or its text grows by one;
// null, a fraction or a negative count starts again at 1. A limit may have spaces around its text
// and keeps its fraction.
TEST_F(OutwardAds, LaunchCounterRules) {
    EXPECT_EQ(GDTController::nextLaunchCount(nullptr), 1);
    EXPECT_EQ(GDTController::nextLaunchCount(41), 42);
    EXPECT_EQ(GDTController::nextLaunchCount("7"), 8);
    EXPECT_EQ(GDTController::nextLaunchCount(2.5), 1);
    EXPECT_EQ(GDTController::nextLaunchCount(-3), 1);
    EXPECT_EQ(GDTController::launchLimit({{"limits", " 3 "}}), 3.0);
    EXPECT_EQ(GDTController::launchLimit({{"limits", 2.5}}), 2.5);
    EXPECT_EQ(GDTController::launchLimit(nullptr), std::nullopt);
}

TEST_F(OutwardAds, OffAndroidEverythingCompletesInsideTheCall) {
    // The extension is on offer here by launch()'s default, so it is the platform, not a missing
    // bridge, that keeps ads off.
    launch("Desktop Linux");
    auto ads = GDTController::getInstance();
    auto splash = std::make_shared<Counter>();
    ads->init({{"limits", 3}}, &Counter::hit, splash);
    EXPECT_EQ(splash->calls, 1);
    auto done = std::make_shared<Counter>();
    ads->showInterstitial(&Counter::hit, done);
    EXPECT_EQ(done->calls, 1);
    ads->showInterstitial();
    EXPECT_FALSE(std::filesystem::exists(limitsFile())) << "nothing is counted off Android";
    EXPECT_TRUE(host->requested().empty()) << "no bridge is made off Android";
    sys->lifecycle().dispatch(LifecycleEvent::BackKey);
    pump();
    EXPECT_TRUE(alerts->shown().empty()) << "no quit prompt off Android";
}

TEST_F(OutwardAds, WithoutABridgeContextAdsAreOffForTheRun) {
    launch(ANDROID, /*withExtension=*/false);
    auto ads = GDTController::getInstance();
    auto splash = std::make_shared<Counter>();
    ads->init(json::object(), &Counter::hit, splash);
    EXPECT_EQ(splash->calls, 1) << "nobody would ever report the splash";
    EXPECT_FALSE(ads->adsOn());
    EXPECT_TRUE(trace.contains("GDTController: no ad bridge; advertisements are off for this run"));
    auto done = std::make_shared<Counter>();
    ads->showInterstitial(&Counter::hit, done);
    EXPECT_EQ(done->calls, 1);
}

TEST_F(OutwardAds, InterstitialsWithAdsOffCompleteInsideTheCall) {
    EXPECT_FALSE(androidLaunch({{"limits", 5}}));
    auto ads = GDTController::getInstance();
    auto done = std::make_shared<Counter>();
    // This overload takes the receiver first and a function on it. Adding 10 shows that the given
    // function ran, once, and not Counter::hit.
    ads->showInterstitial(done, [](Counter& c) { c.calls += 10; });
    EXPECT_EQ(done->calls, 10);
    EXPECT_TRUE(extension->callsOf("showInterstitial").empty());
    EXPECT_TRUE(trace.contains("这里出插屏广告"));
}

TEST_F(OutwardAds, NoConfigurationMeansNoAdsButTheQuitPromptWorks) {
    // No init here: fetching the instance must be enough to hook up the back key, and an
    // interstitial asked for before init completes at once.
    launch(ANDROID);
    auto ads = GDTController::getInstance();  // first use: the title screen's request
    auto done = std::make_shared<Counter>();
    ads->showInterstitial(&Counter::hit, done);
    EXPECT_EQ(done->calls, 1);
    sys->lifecycle().dispatch(LifecycleEvent::BackKey);
    pump();
    ASSERT_EQ(alerts->shown().size(), 1u);
}

TEST_F(OutwardAds, InterstitialWithAdsOnCompletesWhenTheBridgeReportsItClosed) {
    auto ads = idleWithAds();
    auto done = std::make_shared<Counter>();
    ads->showInterstitial(&Counter::hit, done);
    EXPECT_EQ(done->calls, 0);
    // The flag goes up with the request, before the bridge has reported anything, and stays up
    // until the closed report.
    EXPECT_TRUE(ads->isAdShowed());
    const auto calls = extension->callsOf("showInterstitial");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<engine::system::ExtensionValue>{engine::system::ExtensionValue(true)});

    report(R"({"type":"interstitial","action":"loaded"})");
    pump();
    EXPECT_EQ(done->calls, 0);
    report(kInterstitialClosed);
    pump();
    EXPECT_EQ(done->calls, 1) << "called back whether or not an ad was shown";
    EXPECT_FALSE(ads->isAdShowed());
    report(kInterstitialClosed);
    pump();
    EXPECT_EQ(done->calls, 1);
}

TEST_F(OutwardAds, ANewRequestReplacesThePendingCallback) {
    auto ads = idleWithAds();
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    ads->showInterstitial(&Counter::hit, first);
    ads->showInterstitial(&Counter::hit, second);
    EXPECT_EQ(extension->callsOf("showInterstitial").size(), 2u);
    // Two requests reached the bridge, so two reports come back. One runs the second call-back and
    // the other finds nothing left to run.
    report(kInterstitialClosed);
    report(kInterstitialClosed);
    pump();
    EXPECT_EQ(first->calls, 0) << "a replaced call-back is never called";
    EXPECT_EQ(second->calls, 1);
}

TEST_F(OutwardAds, AGoneReceiverIsNotCalledBack) {
    auto ads = idleWithAds();
    auto done = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = done;
    ads->showInterstitial(&Counter::hit, done);
    // The closed report has to skip the dead receiver yet still lower the flag; left up, it would
    // hold back later foreground interstitials.
    done.reset();
    EXPECT_TRUE(watch.expired()) << "the policy keeps no receiver alive";
    report(kInterstitialClosed);
    pump();
    EXPECT_FALSE(ads->isAdShowed());
}

TEST_F(OutwardAds, ACallbackMayAskAgainFromInsideItself) {
    auto ads = idleWithAds();
    auto done = std::make_shared<Counter>();
    ads->showInterstitial(done, [](Counter& c) {
        ++c.calls;
        // The old request must be cleared before its call-back runs, or clearing it afterwards
        // would wipe this new one. The new receiver dies at once, but the request stays pending
        // all the same.
        GDTController::getInstance()->showInterstitial(&Counter::hit, std::make_shared<Counter>());
    });
    report(kInterstitialClosed);
    pump();
    EXPECT_EQ(done->calls, 1);
    EXPECT_TRUE(ads->isAdShowed()) << "the request made inside the call-back is pending";
}

TEST_F(OutwardAds, ALaterSplashReportDoesNothing) {
    launch(ANDROID);
    auto ads = GDTController::getInstance();
    auto splash = std::make_shared<Counter>();
    ads->init(json::object(), &Counter::hit, splash);
    EXPECT_EQ(splash->calls, 0) << "start-up waits for the splash";
    EXPECT_FALSE(ads->isSplashComplete());
    report(kSplashDone);
    report(R"({"type":"splash","action":"show"})");
    pump();
    EXPECT_EQ(splash->calls, 1);
    EXPECT_TRUE(ads->isSplashComplete());
}

TEST_F(OutwardAds, ForegroundInterstitialAfterMoreThanOneSecondAway) {
    auto ads = idleWithAds();
    auto& life = sys->lifecycle();
    auto interstitials = [&] { return extension->callsOf("showInterstitial").size(); };
    clock.advance(2000);
    life.dispatch(LifecycleEvent::Activate);
    EXPECT_EQ(interstitials(), 1u) << "lastStamp is 0 until the first deactivation";
    // Closing the first ad lowers the flag; otherwise the next step would pass because an ad is
    // showing and not because of the 1000 ms limit.
    report(kInterstitialClosed);
    pump();

    life.dispatch(LifecycleEvent::Deactivate);
    clock.advance(1000);
    life.dispatch(LifecycleEvent::Activate);
    EXPECT_EQ(interstitials(), 1u) << "exactly 1000 ms away: none";

    life.dispatch(LifecycleEvent::Deactivate);
    clock.advance(1001);
    life.dispatch(LifecycleEvent::Activate);
    EXPECT_EQ(interstitials(), 2u) << "1001 ms away: one";
    EXPECT_TRUE(ads->isAdShowed());

    // The ad from the 1001 ms step was not reported closed, so even 5000 ms away brings no other.
    life.dispatch(LifecycleEvent::Deactivate);
    clock.advance(5000);
    life.dispatch(LifecycleEvent::Activate);
    EXPECT_EQ(interstitials(), 2u) << "none while one is showing";
}

TEST_F(OutwardAds, NoForegroundInterstitialBeforeTheSplashEnds) {
    launch(ANDROID);
    auto ads = GDTController::getInstance();
    ads->init(json::object(), &Counter::hit, std::make_shared<Counter>());
    // Well over the one-second limit, so it is the unfinished splash that holds the ad back.
    clock.advance(5000);
    sys->lifecycle().dispatch(LifecycleEvent::Activate);
    EXPECT_TRUE(extension->callsOf("showInterstitial").empty());
}

TEST_F(OutwardAds, QuitPromptOnBackOrHome) {
    struct Case {
        LifecycleEvent key;
        AlertAnswer answer;
        bool exits;
    };
    for (const Case& c : {Case{LifecycleEvent::BackKey, AlertAnswer::First, true},
                          Case{LifecycleEvent::HomeKey, AlertAnswer::First, true},
                          Case{LifecycleEvent::BackKey, AlertAnswer::Second, false}}) {
        SCOPED_TRACE(std::string(engine::system::toString(c.key)) + " answered " +
                     std::to_string(static_cast<int>(c.answer)));
        launch(ANDROID);
        GDTController::getInstance();
        sys->lifecycle().dispatch(c.key);
        sys->lifecycle().dispatch(c.key);  // a second press while it shows adds no prompt
        pump();
        ASSERT_EQ(alerts->shown().size(), 1u);
        const auto& a = alerts->shown()[0];
        EXPECT_EQ(a.title, "退出?");
        EXPECT_EQ(a.message, "你确定要退出游戏吗？");
        EXPECT_EQ(a.firstLabel, "是的");
        EXPECT_EQ(a.secondLabel, "不");
        ASSERT_TRUE(alerts->answer(c.answer));
        pump();
        EXPECT_EQ(sys->lifecycle().exitRequested(), c.exits);
        EXPECT_EQ(sys->alerts().waiting(), 0u);
        // A refusal has to release the prompt, or the key would stay dead for the rest of the run.
        if (!c.exits) {
            sys->lifecycle().dispatch(c.key);
            pump();
            EXPECT_EQ(alerts->shown().size(), 2u) << "after an answer the key prompts again";
        }
    }
}
