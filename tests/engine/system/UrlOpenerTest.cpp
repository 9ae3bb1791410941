/*
 * Tests which URLs may be handed to the system and how they are handed over. A recording opener
 * shows the filter without starting anything, and the opener that runs a program is pointed at a
 * small script that writes down its arguments.
 */
#include "engine/system/UrlOpener.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TestSupport.hpp"
#include "engine/system/Trace.hpp"

using namespace engine::system;

TEST(UrlOpener, OnlyTheGamesSchemesAreOpened) {
    // The scheme is compared without regard to case, and plain http is refused. Text starting with
    // a dash could be read as an option by the program, and spaces or line breaks are refused
    // anywhere in the URL.
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"market://details?id=com.brisvane.apps.fernwickle.velkor", true},
        {"market://details?id=com.brisvane.apps.lumotavern.velkor&showAllReviews=true", true},
        {"itms-apps://apps.example/us/app/id123?mt=8&action=write-review", true},
        {"https://example.org/parents", true},
        {"HTTPS://example.org/", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-n https://example.org", false},
        {"", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nmarket://x", false},
    };
    RecordingUrlOpener opener;
    TraceCapture traces;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        traces.clear();
        EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
        EXPECT_EQ(isOpenableUrl(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
        else EXPECT_TRUE(traces.contains("url not opened")) << c.url;
    }
    EXPECT_EQ(opener.opened(), expected);
}

TEST(XdgUrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto out = dir.path() / "args.txt";
    const auto script = dir.path() / "fake-xdg-open";
    {
        // The inner block closes the script before it is run, so its text is complete on disk.
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    XdgUrlOpener opener(script.string());
    // The URL is full of shell syntax. If a shell read it, the semicolon would end the command and
    // touch would create the file "pwned"; passed as one argument it arrives unchanged, with a
    // count of 1.
    const std::string url = "https://example.org/?a=1;touch${IFS}" + (dir.path() / "pwned").string() + "&b=$(id)`id`";
    ASSERT_TRUE(opener.open(url));
    // The program runs on its own, so its output may be read once it has finished.
    opener.waitAll();
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(XdgUrlOpener, AMissingProgramFailsWithATrace) {
    TraceCapture traces;
    XdgUrlOpener opener("/nonexistent/xdg-open");
    // A program that cannot be started is reported by open itself, not later by waitAll.
    EXPECT_FALSE(opener.open("https://example.org/"));
    EXPECT_TRUE(traces.contains("cannot run /nonexistent/xdg-open"));
}
