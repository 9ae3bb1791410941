/*
 * Covers the value type that passes between the game and native extensions, the desktop host that
 * creates none, and the fake host other tests can script. A fake context records each call,
 * answers from its script or with null, and puts status reports on the main queue instead of
 * delivering them directly. Handlers therefore hear nothing until the queue is drained, and only
 * while their receiver and the context are still alive.
 */
#include "engine/system/Extensions.hpp"

#include <gtest/gtest.h>

using namespace engine::system;
using nlohmann::json;

// Guards overload choice as much as storage. A string literal converts to bool more readily than
// to std::string, so without a constructor of its own the "market:" text would turn into true.
// Likewise 5.0 must stay a Double and print its fraction, and 4294967296, which is 2 to the power
// 32, must not be cut to 32 bits.
TEST(ExtensionValue, EachConstructorKeepsItsKind) {
    struct Case {
        ExtensionValue value;
        ExtensionValue::Kind kind;
        const char* described;
    } cases[] = {
        {ExtensionValue(), ExtensionValue::Kind::Null, "null"},
        {nullptr, ExtensionValue::Kind::Null, "null"},
        {true, ExtensionValue::Kind::Bool, "true"},
        {5, ExtensionValue::Kind::Int, "5"},
        {std::int64_t{4294967296}, ExtensionValue::Kind::Int, "4294967296"},
        {2.5, ExtensionValue::Kind::Double, "2.5"},
        {5.0, ExtensionValue::Kind::Double, "5.0"},
        {"market://details?id=x", ExtensionValue::Kind::String, "\"market://details?id=x\""},
        {std::string("文字"), ExtensionValue::Kind::String, "\"文字\""},
        {ExtensionValue::json({{"limits", 3}}), ExtensionValue::Kind::Json, "json {\"limits\":3}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.described;
        EXPECT_EQ(c.value.describe(), c.described);
    }
    EXPECT_EQ(ExtensionValue(7).asDouble(), 7.0);
    // The getter returns the caller's fallback when the kind does not match; it does not parse the
    // text.
    EXPECT_EQ(ExtensionValue("7").asInt(-1), -1) << "no conversion from text";
    EXPECT_FALSE(ExtensionValue("true").asBool());
    EXPECT_EQ(ExtensionValue(2.5).asJson(), json(2.5));
}

TEST(Extensions, TheDesktopHasNoExtensions) {
    DesktopExtensionHost host;
    EXPECT_EQ(host.create("com.dalvoren.ane.AirGDT"), nullptr);
    EXPECT_EQ(host.create("com.quendrix.anes.airvelkor.AirVelkor"), nullptr);
}

TEST(FakeExtensions, RecordCallsInOrderWithTypesAndAnswerFromAScript) {
    // Declared before the host, so it is destroyed after it.
    MainQueue queue;
    FakeExtensionHost host(queue);
    auto fake = host.add("com.dalvoren.ane.AirGDT");
    EXPECT_EQ(host.create("com.quendrix.anes.airvelkor.AirVelkor"), nullptr) << "unregistered id gives nothing";
    auto ctx = host.create("com.dalvoren.ane.AirGDT");
    ASSERT_EQ(ctx, fake);
    // Failed requests are recorded too, in the order they were made.
    EXPECT_EQ(host.requested(),
              (std::vector<std::string>{"com.quendrix.anes.airvelkor.AirVelkor", "com.dalvoren.ane.AirGDT"}));

    fake->answer("isInterstitialReady", true);
    // Serves one call; the second "isVideoReady" below finds no answer left and gets null.
    fake->answerOnce("isVideoReady", false);
    ctx->call("init", {R"({"appId":"","limits":3})"});
    ctx->call("showInterstitial", {true});
    ctx->call("makeToast", {"hello", 1});
    EXPECT_TRUE(ctx->call("isInterstitialReady").asBool());
    EXPECT_EQ(ctx->call("isVideoReady").kind(), ExtensionValue::Kind::Bool);
    EXPECT_TRUE(ctx->call("isVideoReady").isNull()) << "one-time answer used up";
    ctx->call("logEvent", {"evt", ExtensionValue::json({"k"}), ExtensionValue::json({2}), ExtensionValue::json({5})});

    const auto& calls = fake->calls();
    // Queries count as calls as well: init, showInterstitial, makeToast, isInterstitialReady,
    // isVideoReady twice, then logEvent at index 6.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].name, "init");
    EXPECT_EQ(calls[0].args[0].kind(), ExtensionValue::Kind::String);
    EXPECT_EQ(calls[1].args, std::vector<ExtensionValue>{true});
    EXPECT_EQ(calls[2].args[1].kind(), ExtensionValue::Kind::Int);
    EXPECT_EQ(calls[6].args[2].asJson(), json({2}));
    EXPECT_EQ(fake->callsOf("isVideoReady").size(), 2u);
}

TEST(FakeExtensions, StatusEventsArriveBetweenFramesOnlyForLiveReceivers) {
    MainQueue queue;
    auto host = std::make_unique<FakeExtensionHost>(queue);
    auto ctx = host->add("com.dalvoren.ane.AirGDT");
    std::vector<std::string> heard;
    // The pointed-to value is irrelevant; the shared pointer only marks how long a receiver lives.
    auto bridge = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    ctx->onStatus(bridge, [&](const ExtensionStatus& s) { heard.push_back(s.code + " " + s.level); });
    ctx->onStatus(gone, [&](const ExtensionStatus& s) { heard.push_back("gone " + s.code); });
    // The receiver dies before anything is posted, so its handler, though registered, must stay
    // silent.
    gone.reset();

    ctx->postStatus("ads", R"({"type":"splash","action":"show"})");
    ctx->postStatus("log", "hello");
    EXPECT_TRUE(heard.empty());
    queue.drain();
    EXPECT_EQ(heard, (std::vector<std::string>{R"(ads {"type":"splash","action":"show"})", "log hello"}));

    // A context dropped before the drain delivers nothing.
    ctx->postStatus("ads", "late");
    // The host shares ownership of the context, so both pointers have to go. Expiry before the
    // drain shows that the queued report does not keep the context alive.
    auto weak = std::weak_ptr<FakeExtensionContext>(ctx);
    ctx.reset();
    host.reset();
    EXPECT_TRUE(weak.expired());
    queue.drain();
    EXPECT_EQ(heard.size(), 2u);
}

TEST(FakeExtensions, ANativeSideCanReactToACallWithAStatusReport) {
    MainQueue queue;
    FakeExtensionHost host(queue);
    auto ctx = host.add("com.dalvoren.ane.AirGDT");
    // The hook captures ctx by reference; a copied shared pointer stored inside the context itself
    // would keep it alive for good.
    ctx->onCall([&](const FakeExtensionContext::Call& c) {
        if (c.name == "showInterstitial")
            ctx->postStatus("ads", R"({"type":"interstitial","action":"closed","complete":"true"})");
    });
    std::vector<std::string> heard;
    auto bridge = std::make_shared<int>(0);
    ctx->onStatus(bridge, [&](const ExtensionStatus& s) { heard.push_back(s.level); });
    // The hook posts its report during this call, but the report waits in the queue, so game code
    // is not re-entered halfway through a call.
    ctx->call("showInterstitial", {true});
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    queue.drain();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(json::parse(heard[0])["action"], "closed");
}
