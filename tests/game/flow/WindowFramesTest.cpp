// What the window shows while a child plays from the title to the ingredients
// (fades, entrances, the book opening): every window frame, drawn only where
// it changed over the previous one, matches the stage drawn afresh. With
// LT_SHOTS_DIR set, each frame that does not is written there as
// window-f<N>_window.png beside the fresh drawing window-f<N>_fresh.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "FlowFixture.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/render/Renderer.hpp"

namespace {

using flow_test::GameRun;

struct WindowWatch {
    explicit WindowWatch(GameRun& run) : g(run), window(int(run.h.stage().stageWidth()), int(run.h.stage().stageHeight())) {
        hook = g.h.engine().addFrameHook([this](double) { pending = true; });
    }
    ~WindowWatch() { g.h.engine().removeFrameHook(hook); }

    // The frame as the window draws it (the target keeps the previous one),
    // against a fresh drawing of the same stage.
    void check() {
        if (!pending) return;
        pending = false;
        auto& r = engine::render::Renderer::shared();
        r.renderStage(g.h.stage(), window.surface(), {}, true);
        r.endFrame();
        window.markDirty();
        if (++frames % 3 != 0) return;  // every third frame is compared
        auto fresh = r.snapshot(g.h.stage());
        int frameWorst = 0, off = 0;
        for (int y = 0; y < fresh->height(); ++y)
            for (int x = 0; x < fresh->width(); ++x) {
                std::uint32_t p = window.getPixel32(x, y), q = fresh->getPixel32(x, y);
                if (p == q) continue;
                int d = 0;
                for (int sh : {0, 8, 16}) d = std::max(d, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
                frameWorst = std::max(frameWorst, d);
                if (d > 2) ++off;
            }
        mostOff = std::max(mostOff, off);
        if (const char* dir = std::getenv("LT_SHOTS_DIR"); frameWorst > 2 && dir) {
            std::string base = std::string(dir) + "/window-f" + std::to_string(frames);
            window.savePng(base + "_window.png");
            fresh->savePng(base + "_fresh.png");
        }
        if (frameWorst > worst) {
            worst = frameWorst;
            worstFrame = frames;
        }
    }
    bool until(const std::function<bool()>& pred, int maxFrames = 24 * 30) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            g.h.frames(1);
            check();
        }
        return pred();
    }

    GameRun& g;
    engine::BitmapData window;
    engine::Engine::HookId hook = 0;
    bool pending = false;
    int frames = 0, worst = 0, worstFrame = -1, mostOff = 0;
};

TEST(WindowFrames, MatchFreshFramesFromTheTitleToTheIngredients) {
    GameRun::Setup s;
    s.stageWidth = 960;
    s.stageHeight = 540;
    GameRun g(s);
    WindowWatch w(g);
    ASSERT_TRUE(w.until([&] { return g.title() && g.title()->playArmed() && !g.root()->inTransition(); }));
    g.h.tap("root/container/title/btnPlay");
    ASSERT_TRUE(w.until([&] { return g.chef() && g.chef()->armed() && !g.root()->inTransition(); }));
    g.h.tap("root/container/chef/ani/b1");
    ASSERT_TRUE(w.until([&] { return g.game() && !g.root()->inTransition() && g.door() && g.door()->currentFrame() == 2; }));
    g.h.tap("root/container/game/view/hall/door");
    ASSERT_TRUE(w.until([&] { return g.bookOpen(); }));
    g.h.tap(std::string(GameRun::BOOK) + "/rightView");
    ASSERT_TRUE(w.until([&] { return g.game()->xuanShiCai() && !g.game()->inTransition() && g.xscInput(); }));
    EXPECT_GT(w.frames, 100);
    // Kept rasters differ from drawing in place by a unit of rounding; a
    // shape's antialiased edge cut by a damaged box may differ by a few more
    // where Cairo rasterises it under the clip. A stale object would differ
    // by much more, over its whole area.
    EXPECT_LE(w.worst, 8) << "worst at window frame " << w.worstFrame;
    EXPECT_LE(w.mostOff, 64) << "pixels more than 2 off in one frame";
}

}  // namespace
