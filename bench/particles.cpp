// Particle systems per display frame: 2,000 live particles advanced (the
// system's own frame listener) and drawn into a 1080p frame, against the
// advance alone and the empty frame. A steady pour: lives of 2 to 4 s, topped
// up to 2,000 every frame, each particle moving, scaling and fading.
// BM_ParticlesWindow runs the same pour at 100, 1,000, 2,000 and 10,000.
//
// Goal: BM_Particles2000AdvanceAndDraw (and BM_ParticlesWindow/2000) at most
// 15 ms a frame.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "engine/app/Engine.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/Random.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/particleViews/SugarItem.hpp"

namespace {

using game::ParticleSystem;

constexpr int kW = 1920, kH = 1080;

struct Scene {
    std::shared_ptr<engine::system::ManualClock> clock = std::make_shared<engine::system::ManualClock>();
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<ParticleSystem> system;
    cairo_surface_t* surface = nullptr;

    explicit Scene(bool withParticles, int count = 2000) {
        engine::system::Random::global().seed(7);
        engine = std::make_unique<engine::Engine>(clock);
        engine->stage().setSize(kW, kH);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        if (!withParticles) return;
        system = ParticleSystem::create<game::SugarItem>({{"maxParticles", count},
                                                          {"startParticles", count},
                                                          {"emitter", ParticleSystem::XY{960, 300}},
                                                          {"emitterVariance", ParticleSystem::XY{1800, 400}},
                                                          {"emitAngle", 90},
                                                          {"emitAngleVariance", 60},
                                                          {"speed", 120},
                                                          {"gravity", ParticleSystem::XY{0, 60}},
                                                          {"lifespan", 3000},
                                                          {"lifespanVariance", 2000},
                                                          {"startScale", 0.8},
                                                          {"startScaleVars", 0.4},
                                                          {"endScale", 1.5},
                                                          {"endAlpha", 0.2},
                                                          {"createInterval", 0},
                                                          {"createVars", 0}});
        engine->stage().addChild(system);
        system->start();
        for (int i = 0; i < 120; ++i) step(Draw::None);  // into the steady state
    }
    ~Scene() { cairo_surface_destroy(surface); }

    enum class Draw { None, Window, Fresh };
    void step(Draw draw) {
        clock->advance(engine->frameIntervalMs());
        engine->runFrame();
        auto& renderer = engine::render::Renderer::shared();
        if (draw == Draw::Window) {
            // The surface keeps the previous frame, as the window's texture does.
            renderer.renderStage(engine->stage(), surface, {}, true);
            renderer.endFrame();
        } else if (draw == Draw::Fresh) {
            // The whole frame drawn afresh, without the window's change tracking.
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_destroy(cr);
            renderer.drawContent(surface, engine->stage());
            renderer.endFrame();
        }
    }
};

// As the window draws: only what changed since the previous frame.
void BM_Particles2000AdvanceAndDraw(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.step(Scene::Draw::Window);
    state.counters["live"] = double(scene.system->liveParticles().size());
}
BENCHMARK(BM_Particles2000AdvanceAndDraw)->Unit(benchmark::kMillisecond);

// As the window draws, with as many particles as the argument.
void BM_ParticlesWindow(benchmark::State& state) {
    Scene scene(true, int(state.range(0)));
    for (auto _ : state) scene.step(Scene::Draw::Window);
    state.counters["live"] = double(scene.system->liveParticles().size());
}
BENCHMARK(BM_ParticlesWindow)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same without the per-item raster caches (argument 1: as the window
// draws; 0: afresh), to show what they cost or save while every particle
// moves, scales and fades each frame.
void BM_Particles2000AdvanceAndDrawUncached(benchmark::State& state) {
    Scene scene(true);
    for (auto& child : scene.system->children()) child->cacheAsBitmap = false;
    const auto draw = state.range(0) ? Scene::Draw::Window : Scene::Draw::Fresh;
    for (auto _ : state) scene.step(draw);
    state.counters["live"] = double(scene.system->liveParticles().size());
}
BENCHMARK(BM_Particles2000AdvanceAndDrawUncached)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole frame drawn afresh each time.
void BM_Particles2000AdvanceAndDrawFresh(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.step(Scene::Draw::Fresh);
    state.counters["live"] = double(scene.system->liveParticles().size());
}
BENCHMARK(BM_Particles2000AdvanceAndDrawFresh)->Unit(benchmark::kMillisecond);

void BM_Particles2000Advance(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.step(Scene::Draw::None);
    state.counters["live"] = double(scene.system->liveParticles().size());
}
BENCHMARK(BM_Particles2000Advance)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameDraw(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.step(Scene::Draw::Window);
}
BENCHMARK(BM_EmptyFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
