// The sound work of the two frames that start the music, on the game's own
// library and the SDL2_mixer backend (SDL's dummy audio driver): the frame the
// title appears in ("sd_bg_start") and the first frame after a dish is chosen
// ("sd_bg_game"). Each is timed as the frame does it, play() and the sound
// system's update(), in a sound system built as the app builds it and given
// the time the intro plays to make its placeholders. Beside them, in the same
// run: the synthesis of each track (what such a frame would pay if it made
// the track itself), a play asked for before its placeholder is made, and the
// floor of clearing and copying one 1920 x 1080 frame.
//
// Goal: each first play <= 0.1 x its track's synthesis and <= 1 x the floor.
#include <benchmark/benchmark.h>

#include "bench/ClearAndCopyFloor.hpp"

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/sound/Placeholder.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"

namespace {

using namespace engine;

// The game's manifest: in the first folder up from the program that holds assets/sounds.json.
std::filesystem::path manifest() {
    std::error_code ec;
    for (auto dir = std::filesystem::canonical("/proc/self/exe", ec).parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (std::filesystem::is_regular_file(dir / "assets" / "sounds.json", ec)) return dir / "assets" / "sounds.json";
        if (dir == dir.root_path()) break;
    }
    return "assets/sounds.json";
}

std::shared_ptr<const sound::SoundLibrary> gameLibrary() {
    static auto lib = std::make_shared<const sound::SoundLibrary>(sound::SoundLibrary::load(manifest()));
    return lib;
}

std::size_t placeholderCount(const sound::SoundLibrary& lib) {
    std::size_t n = 0;
    for (const auto& id : lib.ids())
        if (lib.find(id)->file.empty()) ++n;
    return n;
}

// A sound system as the app builds it, with a count of the placeholders its
// backend has made.
struct App {
    std::atomic<std::size_t> made{0};
    system::RealClock clock;
    system::MainQueue queue;
    std::unique_ptr<sound::SoundSystem> sound;

    App() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sound = std::make_unique<sound::SoundSystem>(
            gameLibrary(),
            sound::makeMixerBackend([this](sound::SoundKind kind, std::string_view id, double ms) {
                auto samples = sound::synthesizePlaceholder(kind, id, ms, 44100, 2);
                ++made;
                return samples;
            }),
            clock, queue);
    }
    // What the intro's 79 frames give the maker, cut short once it is done.
    void playIntro() {
        const std::size_t all = placeholderCount(*gameLibrary());
        for (int i = 0; i < 79 && made < all; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(42));
            sound->update();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(42));
        sound->update();
    }
};

// Times the frame that first plays `id` (after `before`, if given, has played).
void firstPlay(benchmark::State& state, const char* id, const char* before) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        app->playIntro();
        std::shared_ptr<sound::Channel> earlier;
        if (before) earlier = app->sound->play(before, 0, 0);
        state.ResumeTiming();
        auto ch = app->sound->play(id, 0, 0);
        app->sound->update();
        state.PauseTiming();
        if (app->sound->backend().name() != "mixer") state.SkipWithError("no audio driver");
        else if (Mix_Playing(-1) != (before ? 2 : 1)) state.SkipWithError("the track was not heard at once");
        app.reset();
        state.ResumeTiming();
    }
}

void BM_TitleFrameFirstPlay(benchmark::State& state) { firstPlay(state, "sd_bg_start", nullptr); }
BENCHMARK(BM_TitleFrameFirstPlay)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DishChosenFrameFirstPlay(benchmark::State& state) { firstPlay(state, "sd_bg_game", "sd_bg_start"); }
BENCHMARK(BM_DishChosenFrameFirstPlay)->Iterations(5)->Unit(benchmark::kMillisecond);

// The title music asked for at start-up, before the maker is done: the play
// waits for its track instead of making it.
void BM_TitleMusicPlayBeforeMade(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        state.ResumeTiming();
        auto ch = app->sound->play("sd_bg_start", 0, 0);
        app->sound->update();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleMusicPlayBeforeMade)->Iterations(5)->Unit(benchmark::kMillisecond);

void synthesize(benchmark::State& state, const char* id) {
    const sound::SoundInfo& info = *gameLibrary()->find(id);
    for (auto _ : state) benchmark::DoNotOptimize(sound::synthesizePlaceholder(info.kind, id, info.lengthMs, 44100, 2));
}
void BM_SynthesizeTitleMusic(benchmark::State& state) { synthesize(state, "sd_bg_start"); }
BENCHMARK(BM_SynthesizeTitleMusic)->Unit(benchmark::kMillisecond);
void BM_SynthesizeGameMusic(benchmark::State& state) { synthesize(state, "sd_bg_game"); }
BENCHMARK(BM_SynthesizeGameMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK(bench::clearAndCopyFrame1080p)->Name("BM_ClearAndCopyFrame1080p")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
