// Rendering hot paths: a full 1080p frame of a busy scene against the
// memory-bound floor of clearing and copying one frame, and counting opaque
// pixels against a plain scan of the same memory.
//
// The window-path frames copy only their damaged boxes into a target that
// keeps the previous frame, as the window's texture does.
//
// Goals: BM_RenderScene1080p within 6 x BM_ClearAndCopyFrame1080p;
// BM_CountOpaquePixels within 2 x BM_ScanPixels. The cold and moving variants
// show what a frame costs when nothing, or a tenth of the scene, can come
// from kept rasters.
#include <benchmark/benchmark.h>

#include "bench/ClearAndCopyFloor.hpp"

#include <cairo.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Random.hpp"

namespace {

using namespace engine;

constexpr int kW = 1920, kH = 1080;

std::uint32_t colour(system::Random& r) { return std::uint32_t(r.nextInt(0, 0xFFFFFF)); }

// 300 objects the way a cooking step looks: shapes of every kind, captions,
// 20 masked pieces and 5 blurred ones, some rotated, some translucent.
std::shared_ptr<Stage> makeScene() {
    system::Random r(42);
    auto stage = std::make_shared<Stage>(kW, kH);
    stage->color = 0xF4E8D0;
    auto place = [&](const std::shared_ptr<DisplayObject>& o) {
        o->setPosition(r.next() * kW, r.next() * kH);
        if (r.next() < 0.3) o->setRotation(r.next() * 360);
        if (r.next() < 0.2) o->setAlpha(0.4 + r.next() * 0.5);
        stage->addChild(o);
    };
    for (int i = 0; i < 300; ++i) {
        double size = 40 + r.next() * 140;
        if (i < 50) {  // captions
            auto tf = std::make_shared<TextField>();
            tf->setText(i % 3 == 0 ? "蛋糕 Cake" : i % 3 == 1 ? "披萨 Pizza" : "Salad 沙拉");
            TextFormat f;
            f.size = 18 + r.next() * 30;
            f.color = colour(r);
            tf->setFormat(f);
            tf->setBoxSize(260, 60);
            place(tf);
            continue;
        }
        auto s = std::make_shared<Sprite>();
        Graphics& g = s->graphics();
        g.beginFill(colour(r), r.next() < 0.2 ? 0.6 : 1);
        switch (i % 5) {
            case 0: g.drawRect(-size / 2, -size / 2, size, size * 0.7); break;
            case 1: g.drawRoundRect(-size / 2, -size / 2, size, size * 0.6, 24); break;
            case 2: g.drawEllipse(-size / 2, -size / 3, size, size * 0.66); break;
            case 3: g.drawPolygon({{0, -size / 2}, {size / 2, size / 3}, {-size / 2, size / 3}}); break;
            case 4: g.drawCircle(0, 0, size / 2); break;
        }
        g.endFill();
        if (i % 4 == 0) {
            g.lineStyle(2 + r.next() * 10, colour(r));
            g.moveTo(-size / 2, 0);
            g.curveTo(0, -size / 2, size / 2, 0);
        }
        if (i >= 280) {  // masked pieces, as the cutter makes them
            auto m = std::make_shared<Shape>();
            m->graphics().beginFill(0);
            m->graphics().drawPolygon({{-size / 2, -size / 2}, {size / 3, -size / 2}, {size / 2, size / 2}, {-size / 3, size / 3}});
            m->graphics().endFill();
            s->addChild(m);
            s->mask = m;
        } else if (i >= 275) {  // blurred, like sauce and flour particles
            s->filters = {BlurFilter{8, 8, i % 2 ? 3 : 1}};
        }
        place(s);
    }
    return stage;
}

// Every object rasterised afresh (a renderer that keeps nothing between frames).
void BM_RenderScene1080pCold(benchmark::State& state) {
    auto stage = makeScene();
    BitmapData frame(kW, kH);
    for (auto _ : state) {
        render::Renderer fresh;
        fresh.renderStage(*stage, frame.surface());
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RenderScene1080pCold)->Unit(benchmark::kMillisecond);

// A frame as the window draws it while the scene stands still: nothing is
// damaged, so the frame is the previous one.
void BM_RenderScene1080p(benchmark::State& state) {
    auto stage = makeScene();
    BitmapData frame(kW, kH);
    auto& renderer = render::Renderer::shared();
    for (int i = 0; i < 2; ++i) {  // the rasters of steady objects are made
        renderer.renderStage(*stage, frame.surface(), {}, true);
        renderer.endFrame();
    }
    for (auto _ : state) {
        renderer.renderStage(*stage, frame.surface(), {}, true);
        renderer.endFrame();
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RenderScene1080p)->Unit(benchmark::kMillisecond);

// A game-like frame: a tenth of the objects (shapes, captions, masked and
// blurred ones among them) move by fractions of a pixel every frame and are
// drawn afresh; the damaged boxes around them are drawn again, their steady
// neighbours from kept rasters.
void BM_RenderScene1080pMoving(benchmark::State& state) {
    auto stage = makeScene();
    BitmapData frame(kW, kH);
    auto& renderer = render::Renderer::shared();
    std::vector<std::shared_ptr<DisplayObject>> moving;
    for (int i = 7; i < stage->numChildren(); i += 10) moving.push_back(stage->getChildAt(i));
    for (int i = 0; i < 2; ++i) {
        renderer.renderStage(*stage, frame.surface(), {}, true);
        renderer.endFrame();
    }
    double step = 0.37;
    for (auto _ : state) {
        for (auto& o : moving) o->setX(o->x() + step);
        step = -step;
        renderer.renderStage(*stage, frame.surface(), {}, true);
        renderer.endFrame();
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RenderScene1080pMoving)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::clearAndCopyFrame1080p)->Name("BM_ClearAndCopyFrame1080p")->Unit(benchmark::kMillisecond);

BitmapData paintedBitmap() {
    BitmapData b(1000, 800);
    system::Random r(7);
    for (int i = 0; i < 400; ++i)
        b.fillRect({r.next() * 1000, r.next() * 800, r.next() * 120, r.next() * 120}, std::uint32_t(r.nextInt(0, 255)) << 24);
    return b;
}

void BM_CountOpaquePixels(benchmark::State& state) {
    BitmapData b = paintedBitmap();
    for (auto _ : state) benchmark::DoNotOptimize(b.countAlphaAbove(15));
    state.SetBytesProcessed(state.iterations() * std::int64_t(b.stride()) * b.height());
}
BENCHMARK(BM_CountOpaquePixels)->Unit(benchmark::kMicrosecond);

// The floor: read every word of the same bitmap once.
void BM_ScanPixels(benchmark::State& state) {
    BitmapData b = paintedBitmap();
    const auto* words = reinterpret_cast<const std::uint32_t*>(b.data());
    std::size_t n = std::size_t(b.stride()) / 4 * b.height();
    for (auto _ : state) benchmark::DoNotOptimize(std::accumulate(words, words + n, std::uint32_t(0)));
    state.SetBytesProcessed(state.iterations() * std::int64_t(n) * 4);
}
BENCHMARK(BM_ScanPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
