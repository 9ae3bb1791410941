// Pictures of the screens a child passes from the title to the ingredients
// (the fades between them included), at a wide and a small window size.
// Disabled: run with --gtest_also_run_disabled_tests and LT_SHOTS_DIR naming
// a folder, to compare the look before and after a change of the renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FlowFixture.hpp"

namespace {

using flow_test::GameRun;

TEST(FlowShots, DISABLED_WritesScreenshotsOfEachScreen) {
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        GameRun::Setup s;
        s.stageWidth = w;
        s.stageHeight = h;
        GameRun g(s);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto shoot = [&](const std::string& name) {
            EXPECT_TRUE(g.h.screenshot((std::filesystem::path(dir) / (name + "_" + size + ".png")).string()));
        };
        ASSERT_TRUE(g.toTitle());
        shoot("1-title");
        g.h.tap("root/container/title/btnPlay");
        g.h.frames(12);
        shoot("2-title-leaving");
        ASSERT_TRUE(g.until([&] { return g.chef() && g.root()->inTransition(); }, 15));
        g.h.frames(3);
        shoot("3-fade-to-chef");
        ASSERT_TRUE(g.until([&] { return g.chef() && g.chef()->armed() && !g.root()->inTransition(); }, 15));
        shoot("4-chef");
        g.h.tap("root/container/chef/ani/b1");
        g.h.frames(6);
        shoot("5-chef-leaving");
        ASSERT_TRUE(g.until([&] { return g.game() && !g.root()->inTransition() && g.door() && g.door()->currentFrame() == 2; }, 15));
        shoot("6-hall");
        g.h.tap("root/container/game/view/hall/door");
        g.h.frames(10);
        shoot("7-book-opening");
        ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
        shoot("8-book");
        ASSERT_TRUE(g.pickRightPage());
        shoot("9-ingredients");
    }
}

}  // namespace
