/*
 * Tests loading shared libraries at run time and sending events through them. EventLogModule::open
 * takes a plain name, looks beside the executable or in a given folder, and returns null with a
 * trace line when it cannot give a module; RuntimeModule::load takes a full path. A module built
 * for these tests keeps a log of its events, which is read back through one of its own symbols.
 */
#include "engine/system/RuntimeModule.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestSupport.hpp"
#include "engine/system/Trace.hpp"

using namespace engine::system;

namespace {
// The fixture module lt_test_module.so is built beside the test program.
constexpr const char* kFixture = "lt_test_module";

std::string eventsOf(const RuntimeModule& m) {
    using EventsFn = const char* (*)();
    // The symbol comes back untyped, so the cast must match the signature the module was built
    // with; nothing checks it.
    auto fn = reinterpret_cast<EventsFn>(m.symbol("lt_test_module_events"));
    return fn ? fn() : "(no events symbol)";
}
}  // namespace

TEST(RuntimeModule, TheExecutablesFolderComesFromProcNotTheWorkingDirectory) {
    // Both sides are made canonical so that links in either path do not make equal folders differ.
    EXPECT_EQ(std::filesystem::canonical(executableDir()), std::filesystem::canonical(LT_BINARY_DIR));
}

TEST(EventLogModule, ATestBuiltModuleIsLoadedBesideTheExecutableAndCalled) {
    TraceCapture traces;
    auto m = EventLogModule::open(kFixture);
    ASSERT_TRUE(m) << (traces.lines().empty() ? "" : traces.lines().back());
    EXPECT_TRUE(m->logEvent("香煎鳕鱼step1"));
    EXPECT_TRUE(m->logEvent("披萨step1开始", {{"dish", "pizza"}, {"step", 1}}));
    EXPECT_FALSE(m->logEvent("fail")) << "a module error is reported, not thrown";
    // An event without arguments is logged as "(none)", and the failed event leaves no line.
    EXPECT_EQ(eventsOf(m->module()), "香煎鳕鱼step1|(none)\n披萨step1开始|{\"dish\":\"pizza\",\"step\":1}\n");
}

TEST(EventLogModule, MissingRefusedOrSwitchedOffModulesGiveNothingAndATrace) {
    struct Case {
        std::string base;
        bool enabled;
        const char* says;
    } cases[] = {
        {"no_such_module", true, "not loaded: no module file"},
        {"../lt_test_module", true, "not a plain module name"},
        {"", true, "not a plain module name"},
        {kFixture, false, "switched off by setting"},
    };
    // A fresh capture for each case ties the expected reason to that case. The prefix passed to
    // open must show up in the trace as well.
    for (const auto& c : cases) {
        TraceCapture traces;
        EXPECT_EQ(EventLogModule::open(c.base, c.enabled, {}, "[LOG] "), nullptr) << c.base;
        EXPECT_TRUE(traces.contains(c.says)) << c.base << ": " << (traces.lines().empty() ? "" : traces.lines()[0]);
        EXPECT_TRUE(traces.contains("[LOG] ")) << c.base;
    }
}

TEST(EventLogModule, AModuleInTheWorkingDirectoryIsNeverLoaded) {
    TempDir dir;
    // A copy of the working module is used, so a refusal must come from where it lies and not from
    // what it holds.
    std::filesystem::copy_file(std::filesystem::path(LT_BINARY_DIR) / "lt_test_module.so", dir.path() / "cwd_module.so");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    TraceCapture traces;
    auto m = EventLogModule::open("cwd_module");
    // Put back before the checks, so the process has left the temporary folder by the time it is
    // removed.
    std::filesystem::current_path(before);
    EXPECT_EQ(m, nullptr);
    EXPECT_TRUE(traces.contains("not loaded"));
}

TEST(EventLogModule, ALibraryWithoutTheFunctionIsRefused) {
    // libc is a loadable library that has no event function.
    std::string why;
    auto libc = RuntimeModule::load("/lib/x86_64-linux-gnu/libc.so.6", &why);
    // The path is particular to one system layout; elsewhere the test is skipped, not failed.
    if (!libc) GTEST_SKIP() << why;
    TempDir dir;
    // The link gives libc a plain module name in a folder that open can be pointed at.
    std::filesystem::create_symlink("/lib/x86_64-linux-gnu/libc.so.6", dir.path() / "plain.so");
    TraceCapture traces;
    EXPECT_EQ(EventLogModule::open("plain", true, dir.path()), nullptr);
    EXPECT_TRUE(traces.contains("has no lt_module_log_event"));
    EXPECT_EQ(RuntimeModule::load("relative/plain.so", &why), nullptr);
    EXPECT_NE(why.find("not an absolute path"), std::string::npos);
}
