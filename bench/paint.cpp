// Paint-to-reveal: one coverage measurement of a 1000 x 800 layer (draw the
// mask with its brush path into a bitmap of the layer's box, clear it where
// the layer is transparent, count the opaque pixels).
//
// Goal: BM_PaintMeasure under 2 ms. The long-path variant is the same after
// a minute of painting (1,500 segments in the one continuous brush path): the
// mask keeps pixels, so the cost does not grow with the path. BM_PaintSegment
// is what one move of the finger costs between measurements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/system/Clock.hpp"
#include "game/controller/PaintController.hpp"

namespace {

constexpr double kW = 1000, kH = 800;

// A sauce layer: a large ellipse with a rim of faint pixels, on a layer
// whose box is 1000 x 800.
std::shared_ptr<engine::Sprite> makeLayer() {
    auto layer = std::make_shared<engine::Sprite>();
    auto rim = std::make_shared<engine::Shape>();
    rim->graphics().beginFill(0xCC2200, 0.05);
    rim->graphics().drawEllipse(0, 0, kW, kH);
    rim->graphics().endFill();
    auto sauce = std::make_shared<engine::Shape>();
    sauce->graphics().beginFill(0xCC2200, 1);
    sauce->graphics().drawEllipse(20, 20, kW - 40, kH - 40);
    sauce->graphics().endFill();
    layer->addChild(rim);
    layer->addChild(sauce);
    return layer;
}

// A controller after `segments` brush moves of a finger sweeping to and fro
// across the layer (about 20 moves per sweep, 24 sweeps per minute and more).
std::shared_ptr<game::PaintController> paintedController(int segments,
                                                         const std::shared_ptr<engine::Sprite>& layer) {
    auto clock = std::make_shared<engine::system::ManualClock>();
    auto paint = std::make_shared<game::PaintController>(layer, clock);
    paint->doPaint({0, 0});
    for (int i = 1; i <= segments; ++i) {
        const int sweep = i / 20;
        const double t = (i % 20) / 20.0;
        const double x = (sweep % 2 == 0 ? t : 1 - t) * kW;
        const double y = std::fmod(sweep * 90, kH) + 40 * std::sin(t * 6.28);
        paint->doPaint({x, y});
    }
    return paint;
}

void measureBench(benchmark::State& state, int segments) {
    auto layer = makeLayer();
    auto paint = paintedController(segments, layer);
    for (auto _ : state) {
        paint->measure();
        benchmark::DoNotOptimize(paint->percent());
    }
    state.counters["percent"] = paint->percent();
}

void BM_PaintMeasure(benchmark::State& state) { measureBench(state, 160); }
void BM_PaintMeasureLongPath(benchmark::State& state) { measureBench(state, 1500); }

void BM_PaintSegment(benchmark::State& state) {
    auto layer = makeLayer();
    auto clock = std::make_shared<engine::system::ManualClock>();
    auto paint = std::make_shared<game::PaintController>(layer, clock);
    paint->doPaint({100, 400});
    int i = 0;
    for (auto _ : state) {
        // A 40-unit move, to and fro across the layer; the clock stands
        // still, so no measurement runs.
        const int step = i++ % 40;
        const double x = 100 + (step < 20 ? step : 40 - step) * 40;
        paint->doPaint({x, 400});
    }
}

BENCHMARK(BM_PaintMeasure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSegment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMeasureLongPath)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
