// The store bridge: acts on Android only, through the extension context it asks
// for once, and refuses a second registered bridge.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "StoreFixture.hpp"

namespace {

using engine::system::ExtensionValue;
using game::AirVelkor;
using nlohmann::json;

constexpr const char* kLink = "market://details?id=com.brisvane.apps.fernwickle.velkor";

// One device per row. withExtension says whether the store extension exists on it, and calls
// whether gotoMarket is expected to reach that extension.
struct MarketRow {
    const char* name;
    const char* manufacturer;
    bool withExtension;
    bool calls;
    friend void PrintTo(const MarketRow& r, std::ostream* os) { *os << r.name; }
};

class AirVelkorMarket : public StoreTest, public ::testing::WithParamInterface<MarketRow> {};

TEST_P(AirVelkorMarket, GotoMarketOnAndroidOnly) {
    const MarketRow& r = GetParam();
    Device d;
    d.manufacturer = r.manufacturer;
    d.withExtension = r.withExtension;
    launch(d);
    // The handler runs while the extension is being called, so the flag records whether the trace
    // line was already there at that moment. Looking at the trace afterwards could not tell the
    // order.
    bool tracedBeforeCall = false;
    if (extension) extension->onCall([&](const auto&) { tracedBeforeCall = trace.contains(std::string("[AirVelkor] gotoMarket ") + kLink); });

    AirVelkor::getInstance()->gotoMarket(kLink);

    // The row without the extension leaves this pointer null, which counts as zero calls.
    const std::size_t calls = extension ? extension->callsOf("gotoMarket").size() : 0;
    EXPECT_EQ(calls, r.calls ? 1u : 0u);
    if (r.calls) {
        EXPECT_EQ(extension->calls()[0].args, std::vector<ExtensionValue>{ExtensionValue(kLink)});
        EXPECT_TRUE(tracedBeforeCall);
    } else {
        EXPECT_FALSE(trace.contains("gotoMarket"));
    }
    // The context error depends on the extension alone: the desktop and iOS rows have one, so they
    // skip the call without reporting an error.
    EXPECT_EQ(trace.contains("[AirVelkor] Error - Extension context is null."), !r.withExtension);
}

INSTANTIATE_TEST_SUITE_P(Table, AirVelkorMarket,
                         ::testing::Values(MarketRow{"Android", "Android samsung", true, true},
                                           MarketRow{"Desktop", "Desktop Linux", true, false},
                                           MarketRow{"IOS", "iOS", true, false},
                                           MarketRow{"AndroidWithoutExtension", "Android", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, BridgeIsASingleton) {
    launch({ANDROID});
    auto bridge = AirVelkor::getInstance();
    EXPECT_TRUE(bridge->hasContext());
    EXPECT_EQ(AirVelkor::getInstance(), bridge);
    try {
        AirVelkor::create();
        FAIL() << "a second bridge was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This is a singleton, use getInstance() instead.");
    }
    // Neither the repeated getInstance() nor the refused create() asked the host for another
    // context.
    EXPECT_EQ(host->requested().size(), 1u);
}

// Two getInstance() calls and one gotoMarket() still add up to a single request and a single error
// line, so a failed context is remembered rather than asked for again.
TEST_F(StoreTest, BridgeWithoutContextIsKeptAndNeverRetries) {
    Device d;
    d.manufacturer = ANDROID;
    d.withExtension = false;
    launch(d);
    auto bridge = AirVelkor::getInstance();
    EXPECT_FALSE(bridge->hasContext());
    EXPECT_EQ(AirVelkor::getInstance(), bridge);
    bridge->gotoMarket(kLink);
    EXPECT_EQ(host->requested().size(), 1u);
    std::size_t errors = 0;
    for (const auto& l : trace.lines())
        if (l == "[AirVelkor] Error - Extension context is null. Please check if extension.xml is set up correctly.") ++errors;
    EXPECT_EQ(errors, 1u);
}

TEST_F(StoreTest, LogDisabledStillCallsButTracesNothing) {
    launch({ANDROID});
    auto bridge = AirVelkor::getInstance();
    // Logging is switched off on the bridge itself, after it is made; the extension call must not
    // depend on it.
    bridge->logEnabled = false;
    bridge->gotoMarket(kLink);
    EXPECT_EQ(extension->callsOf("gotoMarket").size(), 1u);
    EXPECT_FALSE(trace.contains("[AirVelkor]"));
}

TEST_F(StoreTest, AnalyticsCallsCarryTheirArgumentsInOrder) {
    launch({ANDROID});
    auto bridge = AirVelkor::getInstance();
    bridge->initAnalytics("app-7");
    bridge->logEvent("opened");
    bridge->logEvent("served", json{{"a", 5}, {"b", 2.5}, {"c", "text"}, {"d", 6.0}, {"e", 3000000000LL}});

    const auto init = extension->callsOf("initAnalytics");
    ASSERT_EQ(init.size(), 1u);
    // The extension receives the flag first and the id second, the reverse of the C++ call, and
    // the flag is false when the caller leaves it out.
    EXPECT_EQ(init[0].args, (std::vector<ExtensionValue>{ExtensionValue(false), ExtensionValue("app-7")}));

    const auto events = extension->callsOf("logEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args, std::vector<ExtensionValue>{ExtensionValue("opened")});
    // The parameters travel as three parallel arrays after the event name: keys, type codes and
    // values. Entry i of each belongs to the same parameter, and the keys come sorted because
    // nlohmann::json orders object keys.
    ASSERT_EQ(events[1].args.size(), 4u);
    EXPECT_EQ(events[1].args[0].asString(), "served");
    EXPECT_EQ(events[1].args[1].asJson(), (json{"a", "b", "c", "d", "e"}));
    // Codes by value: 5 gives 2, 2.5 gives 3 and "text" gives 1. The double 6.0 gives 2 because it
    // is whole, while 3000000000 gives 3 like a fraction, being too large for a signed 32-bit
    // integer.
    EXPECT_EQ(events[1].args[2].asJson(), (json{2, 3, 1, 2, 3}));
    EXPECT_EQ(events[1].args[3].asJson(), (json{5, 2.5, "text", 6.0, 3000000000LL}));
}

// The extension exists here, so it is the platform that stops both calls, even with the flag
// passed explicitly as true.
TEST_F(StoreTest, AnalyticsDoNothingOffAndroid) {
    launch({DESKTOP});
    AirVelkor::getInstance()->initAnalytics("app-7", true);
    AirVelkor::getInstance()->logEvent("opened", json{{"a", 1}});
    EXPECT_TRUE(extension->calls().empty());
}

}  // namespace
