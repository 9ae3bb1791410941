// The window path played through the test harness (SdlWindow on SDL's dummy
// video driver, 1920 x 1080, the harness's silent sound and manual clock; the
// game's own road, with its real sound, clock and input, is
// `lumotavern --benchmark`, scripts/bench-road):
// CPU per display frame of the game on the still title, in the hall and while
// the cake's flour pours, beside the floor of clearing and copying one frame
// measured in the same run; the frames around the screen changes (worst and
// median against a cold draw of the new screen).
//
// Goals: title <= 0.5 x BM_ClearAndCopyFrame1080p, hall <= 1.5 x the floor,
// worst frame around a screen change <= 1.5 x the cold draw of the new screen
// (worst_per_cold: each frame the median of five plays of the change).
// LT_BENCH_TRACE=1 prints every frame around a screen change with its present
// time and the renderer's counters.
#include <benchmark/benchmark.h>

#include "bench/ClearAndCopyFloor.hpp"

#include <SDL.h>
#include <cairo.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/testing/Harness.hpp"
#include "game/MainApp.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/testing/Road.hpp"
#include "game/testing/resetGameForTests.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"

namespace {

using namespace engine;

constexpr int kW = 1920, kH = 1080;

const std::uint64_t kReset = testing::Harness::addResetHook(game::resetGameForTests);

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The window as the engine's presenter, timing each present (the drawing and
// the upload) apart from the rest of the frame.
struct TimedPresenter : Presenter {
    std::shared_ptr<SdlWindow> window;
    double lastMs = 0;
    void present(Stage& stage) override {
        double t0 = threadMs();
        window->present(stage);
        lastMs = threadMs() - t0;
    }
};

// The game in a dummy-driver window, played as a child would.
struct GameWindow {
    testing::Harness h;
    std::shared_ptr<SdlWindow> window;
    std::shared_ptr<TimedPresenter> timed = std::make_shared<TimedPresenter>();

    static testing::Harness::Options options() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testing::Harness::Options o;
        o.assets = testing::Harness::sourceAssets();
        o.gameServices = true;
        o.stageWidth = kW;
        o.stageHeight = kH;
        return o;
    }

    GameWindow() : h(options()) {
        (void)kReset;
        h.setDesignToStage([](Point p) {
            const auto& m = game::ScreenSolution::getInstance();
            return Point{p.x * m.scale + m.xOffset, p.y * m.scale + m.yOffset};
        });
        window = SdlWindow::open({kW, kH, false, "bench"});
        if (window) {
            window->attach(h.engine());
            timed->window = window;
            h.engine().setPresenter(timed);
        }
        game::MainApp::bindClasses(h.library());
        if (auto root = h.library().create(game::MainApp::SYMBOL)) h.stage().addChild(root);
    }
    ~GameWindow() { h.engine().setPresenter(nullptr); }

    Stage& stage() const { return const_cast<testing::Harness&>(h).stage(); }
    bool until(const std::function<bool()>& pred, double seconds = 15) {
        return h.runUntil(pred, int(seconds * 24) + 1);
    }
    // What shows now (checks only; they run no frame).
    bool titleArmed() const { return game::road::titleArmed(stage()); }
    bool chefArmed() const { return game::road::chefArmed(stage()); }
    bool hallShown() const { return game::road::hallShown(stage()); }
    bool ingredientsShown() const { return game::road::ingredientsShown(stage()); }
    bool cakeReady() const { return game::road::cakeReady(stage()); }
    bool title() { return until([&] { return titleArmed(); }); }
    bool chefReady() { return until([&] { return chefArmed(); }); }
    bool hallReady() { return until([&] { return hallShown(); }); }
    bool hall() {
        if (!title()) return false;
        h.tap(game::road::PLAY);
        if (!chefReady()) return false;
        h.tap(game::road::FIRST_CHEF);
        return hallReady();
    }
    // The hall's door opens the recipe book.
    bool book() {
        if (!hall()) return false;
        h.tap(game::road::DOOR);
        return until([&] { return game::road::bookOpen(stage()); }, 30);
    }
    // The first page's dish is chosen: its ingredients to find.
    bool ingredients() {
        if (!book()) return false;
        h.tap(game::road::BOOK_DISH);
        return until([&] { return ingredientsShown(); });
    }
    // Stage pixels back to the design points the harness's fingers take.
    static Point design(Point p) {
        const auto& m = game::ScreenSolution::getInstance();
        return {(p.x - m.xOffset) / m.scale, (p.y - m.yOffset) / m.scale};
    }
    // Drags the i-th ingredient's card onto its outline (no frame between
    // the moves); false when no card for it is left.
    bool place(int i) {
        game::road::IngredientDrag d;
        if (!game::road::ingredientDrag(stage(), i, d)) return false;
        h.drag(std::string(game::road::INGREDIENTS) + "/" + d.card, design(d.to), 6);
        return true;
    }
    // Through the book and the ingredients to the cake's first step, then
    // the flour bag held over the bowl: flour pours.
    bool pouring() {
        if (!ingredients()) return false;
        for (int i = 0; i < game::XuanShiCai::INGREDIENTS; ++i) {
            if (!place(i)) return false;
            h.frames(1);
        }
        if (!until([&] { return cakeReady(); }, 30)) return false;
        Point tool, to;
        if (!game::road::flourHold(stage(), tool, to)) return false;
        h.hold(design(tool), design(to), 8, 1);
        h.frames(12);  // the pour is under way
        return true;
    }
};

void frameLoop(benchmark::State& state, GameWindow& g) {
    for (auto _ : state) g.h.frames(1);
    auto& stats = render::Renderer::shared().stats();
    state.counters["presented"] = double(g.window ? g.window->framesPresented() : 0);
    state.counters["sprites"] = double(stats.spritesDrawn);
}

void BM_WindowTitle(benchmark::State& state) {
    GameWindow g;
    if (!g.window || !g.title()) return state.SkipWithError("no title");
    g.h.frames(24);
    frameLoop(state, g);
}
BENCHMARK(BM_WindowTitle)->Unit(benchmark::kMillisecond);

void BM_WindowHall(benchmark::State& state) {
    GameWindow g;
    if (!g.window || !g.hall()) return state.SkipWithError("no hall");
    g.h.frames(24);
    frameLoop(state, g);
}
BENCHMARK(BM_WindowHall)->Unit(benchmark::kMillisecond);

// The flour pours for two seconds.
void BM_WindowCakeFlourPour(benchmark::State& state) {
    GameWindow g;
    if (!g.window || !g.pouring()) return state.SkipWithError("no pour");
    frameLoop(state, g);
}
BENCHMARK(BM_WindowCakeFlourPour)->Iterations(48)->Unit(benchmark::kMillisecond);

// Thread CPU of every frame from a tap (handled in the first frame timed)
// until the new screen has settled (and
// a second more), against a cold draw of the new screen by a fresh renderer
// (the median of five). A shared machine makes any one frame noisy, so the
// change is played kRuns times from a fresh game and each frame's cost is the
// median of its runs: worst_per_cold is the worst of those medians against
// the median cold draw; worst_run_per_cold the worst single frame of any run.
constexpr int kRuns = 5;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `act` starts the change (a tap, the last drag) once `before` has reached
// the screen it leaves.
void screenChange(benchmark::State& state, const std::function<bool(GameWindow&)>& before,
                  const std::function<void(GameWindow&)>& act, const std::function<bool(const GameWindow&)>& settled) {
    for (auto _ : state) {
        std::vector<std::vector<double>> byFrame;  // [frame][run]
        std::vector<double> colds, worstRuns;
        for (int run = 0; run < kRuns; ++run) {
            state.PauseTiming();
            GameWindow g;
            if (!g.window || !before(g)) return state.SkipWithError("screen not reached");
            g.h.frames(24);
            state.ResumeTiming();
            std::vector<double> ms;
            int after = 0;
            for (int i = 0; i < 24 * 15 && after < 24; ++i) {
                auto st = render::Renderer::shared().stats();
                double t0 = threadMs();
                // The input that starts the change is handled in the first frame.
                if (i == 0) act(g);
                g.h.frames(1);
                ms.push_back(threadMs() - t0);
                if (std::getenv("LT_BENCH_TRACE")) {
                    auto s2 = render::Renderer::shared().stats();
                    std::fprintf(stderr,
                                 "run %d frame %d %.2f ms (present %.2f): whole %d partial %d misses %d offscreens %d "
                                 "hits %d objects %d\n",
                                 run, i, ms.back(), g.timed->lastMs, int(s2.wholeFrames - st.wholeFrames),
                                 int(s2.partialFrames - st.partialFrames), int(s2.cacheMisses - st.cacheMisses),
                                 int(s2.offscreens - st.offscreens), int(s2.cacheHits - st.cacheHits),
                                 int(s2.objectsDrawn - st.objectsDrawn));
                }
                if (after > 0 || settled(g)) ++after;
            }
            state.PauseTiming();
            std::vector<double> cold;
            for (int i = 0; i < 5; ++i) {
                render::Renderer fresh;
                double t0 = threadMs();
                fresh.drawWindowFrame(g.h.stage(), kW, kH);
                cold.push_back(threadMs() - t0);
                if (std::getenv("LT_BENCH_TRACE"))
                    std::fprintf(stderr, "cold %.2f ms: objects %d\n", cold.back(), int(fresh.stats().objectsDrawn));
            }
            colds.push_back(median(cold));
            worstRuns.push_back(*std::max_element(ms.begin(), ms.end()) / colds.back());
            if (byFrame.size() < ms.size()) byFrame.resize(ms.size());
            for (std::size_t i = 0; i < ms.size(); ++i) byFrame[i].push_back(ms[i]);
            state.ResumeTiming();
        }
        state.PauseTiming();
        std::vector<double> medians;
        for (auto& runs : byFrame) medians.push_back(median(runs));
        double cold = median(colds);
        double worst = *std::max_element(medians.begin(), medians.end());
        state.counters["frames"] = double(medians.size());
        state.counters["cold_ms"] = cold;
        state.counters["median_ms"] = median(medians);
        state.counters["worst_ms"] = worst;
        state.counters["worst_per_cold"] = worst / cold;
        state.counters["worst_run_per_cold"] = *std::max_element(worstRuns.begin(), worstRuns.end());
        state.ResumeTiming();
    }
}

void BM_ScreenChangeTitleToChef(benchmark::State& state) {
    screenChange(
        state, [](GameWindow& g) { return g.title(); },
        [](GameWindow& g) { g.h.tap(game::road::PLAY); }, [](const GameWindow& g) { return g.chefArmed(); });
}
BENCHMARK(BM_ScreenChangeTitleToChef)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ScreenChangeChefToHall(benchmark::State& state) {
    screenChange(
        state,
        [](GameWindow& g) {
            if (!g.title()) return false;
            g.h.tap(game::road::PLAY);
            return g.chefReady();
        },
        [](GameWindow& g) { g.h.tap(game::road::FIRST_CHEF); }, [](const GameWindow& g) { return g.hallShown(); });
}
BENCHMARK(BM_ScreenChangeChefToHall)->Iterations(1)->Unit(benchmark::kMillisecond);

// The hall's door: the recipe book opens over the hall.
void BM_ScreenChangeHallToBook(benchmark::State& state) {
    screenChange(
        state, [](GameWindow& g) { return g.hall(); }, [](GameWindow& g) { g.h.tap(game::road::DOOR); },
        [](const GameWindow& g) { return game::road::bookOpen(g.stage()); });
}
BENCHMARK(BM_ScreenChangeHallToBook)->Iterations(1)->Unit(benchmark::kMillisecond);

// The book's dish chosen: the hall gives way to the ingredients.
void BM_ScreenChangeBookToIngredients(benchmark::State& state) {
    screenChange(
        state, [](GameWindow& g) { return g.book(); },
        [](GameWindow& g) { g.h.tap(game::road::BOOK_DISH); },
        [](const GameWindow& g) { return g.ingredientsShown(); });
}
BENCHMARK(BM_ScreenChangeBookToIngredients)->Iterations(1)->Unit(benchmark::kMillisecond);

// The last ingredient found: the ingredients give way to the cake's first step.
void BM_ScreenChangeIngredientsToCake(benchmark::State& state) {
    screenChange(
        state,
        [](GameWindow& g) {
            if (!g.ingredients()) return false;
            // Found one by one, each one's stars over before the next.
            for (int i = 0; i + 1 < game::XuanShiCai::INGREDIENTS; ++i) {
                if (!g.place(i)) return false;
                g.h.frames(48);
            }
            return true;
        },
        [](GameWindow& g) { g.place(game::XuanShiCai::INGREDIENTS - 1); },
        [](const GameWindow& g) { return g.cakeReady(); });
}
BENCHMARK(BM_ScreenChangeIngredientsToCake)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: fill one 1080p frame and copy it once.
BENCHMARK(bench::clearAndCopyFrame1080p)->Name("BM_ClearAndCopyFrame1080p")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
