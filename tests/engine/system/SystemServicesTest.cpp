/*
 * Runs the services together as a game frame would: requests, timers and alerts are started, then
 * one update and one drain deliver whatever has become ready. A manual clock, a scripted
 * transport, a scripted alert backend and a recording URL opener stand in for the outside world,
 * so the test decides when things happen.
 */
#include "engine/system/SystemServices.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "engine/system/ScriptedHttpTransport.hpp"

using namespace engine::system;

TEST(SystemServices, OneUpdateAndDrainPerFrameDeliverRequestsTimersAndAnswers) {
    TempDir dir;
    ManualClock clock;
    MainQueue queue;
    SystemOptions options;
    options.dataDir = dir.path();
    options.capabilities.language = "zh-TW";
    auto services = std::make_shared<SystemServices>(clock, queue, AppDescriptor{}, options);
    EXPECT_EQ(services->records().dir(), dir.path());
    EXPECT_EQ(services->capabilities().language, "zh-TW");
    // No extension was registered under this name, so create gives null.
    EXPECT_EQ(services->extensions().create("com.dalvoren.ane.AirGDT"), nullptr);

    auto wire = std::make_shared<ScriptedHttpTransport>();
    services->setHttpTransport(wire);
    auto alerts = std::make_shared<ScriptedAlertBackend>();
    services->alerts().setBackend(alerts);
    auto urls = std::make_shared<RecordingUrlOpener>();
    services->setUrlOpener(urls);

    std::vector<std::string> seen;
    // The handles returned for the request and the timer are kept in variables so that both stay
    // alive until their callbacks are due.
    auto config = services->http().get("https://config.test/getConfig.php", 10000,
                                       [&](const HttpResult& r) { seen.push_back(std::string("config ") + toString(r.outcome)); });
    auto retry = services->timers().start(5000, [&] { seen.push_back("retry"); });
    services->alerts().show({"t", "m", "a", "b"}, [&](AlertAnswer a) { seen.push_back("alert " + std::to_string(static_cast<int>(a))); });
    alerts->answer(AlertAnswer::Second);
    wire->reply(0, 500, "");
    // The answer and the reply are both in, yet no callback has run: they wait for the update and
    // drain below.
    EXPECT_TRUE(seen.empty());

    services->update();
    queue.drain();
    // The alert was shown after the request was made, but its answer arrives first. A reply with
    // status 500 comes out as the outcome "status".
    EXPECT_EQ(seen, (std::vector<std::string>{"alert 2", "config status"}));
    clock.advance(5000);
    services->update();
    queue.drain();
    EXPECT_EQ(seen.back(), "retry");

    EXPECT_TRUE(services->urls().open("market://details?id=x"));
    EXPECT_EQ(urls->opened(), std::vector<std::string>{"market://details?id=x"});

    EXPECT_GT(services->wallTimeSeconds(), 1.6e9);
    // The wall clock is replaced apart from the manual clock that drives the timers.
    services->setWallClock([] { return 1000.5; });
    EXPECT_EQ(services->wallTimeSeconds(), 1000.5);

    auto previous = SystemServices::install(services);
    EXPECT_EQ(&SystemServices::current(), services.get());
    // install returned the services that were current before; putting them back keeps this test's
    // instance from leaking into later tests.
    SystemServices::install(previous);
    EXPECT_NE(&SystemServices::current(), services.get());
}
