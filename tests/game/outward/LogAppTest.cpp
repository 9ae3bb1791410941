/*
 * Exercises event logging with and without an analytics module on disk. The fixture launches a run
 * whose module folder starts out empty; a test that wants the module links it in before it first
 * asks for the LogApp instance, then pumps so that loading can finish. Results are read from two
 * sides: the trace shows what was logged, and a second handle on the same module shows what was
 * forwarded.
 */
#include <filesystem>
#include <string>

#include "OutwardFixture.hpp"
#include "engine/system/RuntimeModule.hpp"

using game::LogApp;

namespace {

class OutwardAnalytics : public OutwardTest {
protected:
    OutwardAnalytics() {
        launch();
        moduleDir = dataDir / "modules";
        std::filesystem::create_directories(moduleDir);
        sys->setModuleDir(moduleDir);
    }

    // Puts the fixture module beside the "app" under the analytics name and
    // opens it for reading back what it received.
    void installModule() {
        std::filesystem::create_symlink(std::filesystem::path(LT_BINARY_DIR) / "lt_test_module.so",
                                        moduleDir / "analytics.so");
        std::string error;
        reader = engine::system::RuntimeModule::load(moduleDir / "analytics.so", &error);
        ASSERT_TRUE(reader) << error;
        events = reinterpret_cast<const char* (*)()>(reader->symbol("lt_test_module_events"));
        ASSERT_TRUE(events);
        // The module's text may already hold events from earlier in the process, so its present
        // length marks where this test's part begins; received() relies on the text only growing.
        before = events();
    }
    // The events the module received during this test, one "name|params" a line.
    std::string received() const { return std::string(events()).substr(before.size()); }

    std::filesystem::path moduleDir;
    // Held for the whole test because events points into this library.
    std::shared_ptr<engine::system::RuntimeModule> reader;
    const char* (*events)() = nullptr;
    std::string before;
};

}  // namespace

TEST_F(OutwardAnalytics, WithoutAModuleEventsAreOnlyTraced) {
    auto log = LogApp::getInstance();
    log->init();
    pump();
    EXPECT_EQ(log->state(), LogApp::State::WithoutModule);
    // Drops the lines written during init, so that the size check counts the event's own line
    // alone.
    trace.clear();
    log->logEvent("香煎鳕鱼step1");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "[LOG]香煎鳕鱼step1");
}

TEST_F(OutwardAnalytics, WithAModuleEventsAreForwardedOnceLoaded) {
    installModule();
    auto log = LogApp::getInstance();
    EXPECT_EQ(log->state(), LogApp::State::Loading);
    // Sent before the pump, while the state is still Loading: it reaches the trace but must be
    // absent from received().
    log->logEvent("early");
    pump();
    ASSERT_EQ(log->state(), LogApp::State::Ready);

    log->logEvent("意面step1");
    log->logEvent("with params", {{"dish", 7}});
    EXPECT_EQ(received(), "意面step1|(none)\nwith params|{\"dish\":7}\n")
        << "an event sent while loading is not forwarded later";
    EXPECT_TRUE(trace.contains("[LOG]early"));
    EXPECT_TRUE(trace.contains("[LOG]意面step1"));
}

TEST_F(OutwardAnalytics, AnErrorInTheModuleIsSwallowed) {
    installModule();
    auto log = LogApp::getInstance();
    pump();
    ASSERT_EQ(log->state(), LogApp::State::Ready);
    EXPECT_NO_THROW(log->logEvent("fail"));  // the fixture reports an error for this name
    EXPECT_TRUE(trace.contains("[LOG]fail"));
    log->logEvent("after");
    EXPECT_EQ(received(), "after|(none)\n");
}

TEST_F(OutwardAnalytics, OneInstanceLoadsOnce) {
    installModule();
    auto log = LogApp::getInstance();
    EXPECT_EQ(LogApp::getInstance(), log);
    pump();
    // Gives a repeated load a chance to happen; a doubled forward would show up as a second "once"
    // line.
    pump();
    log->logEvent("once");
    EXPECT_EQ(received(), "once|(none)\n");
}
