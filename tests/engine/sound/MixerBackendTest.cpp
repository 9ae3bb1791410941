// The SDL2_mixer backend on SDL's dummy audio driver: it opens, plays files and
// placeholders and silences them, without a sound card; placeholders are made
// off the main thread and a play that asks for one not made yet starts later.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/sound/Placeholder.hpp"
#include "engine/sound/SoundBackend.hpp"
#include "engine/sound/SoundSystem.hpp"

using engine::sound::SoundInfo;
using engine::sound::SoundKind;

namespace {

// A mono 8 kHz 16-bit WAV of `ms` milliseconds of a quiet square wave.
void writeWav(const std::filesystem::path& p, int ms) {
    const std::uint32_t rate = 8000, frames = rate * ms / 1000, bytes = frames * 2;
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i / 20) % 2 ? 2000 : -2000));
}

class MixerBackend : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver the run chose
        dir = std::filesystem::temp_directory_path() / ("lt_mixer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(MixerBackend, PlaysFilesAndPlaceholdersAndReportsTheDecodedLength) {
    writeWav(dir / "beep.wav", 250);
    auto backend = engine::sound::makeMixerBackend();
    SoundInfo file{"fx_beep", 999, SoundKind::Effect, "beep.wav", dir / "beep.wav"};
    SoundInfo placeholder{"sd_hello", 1200, SoundKind::Voice, "", {}};
    SoundInfo broken{"fx_broken", 300, SoundKind::Effect, "nope.wav", dir / "nope.wav"};

    const double fileLen = backend->lengthMs(file);
    if (backend->name() != "mixer") GTEST_SKIP() << "no audio driver here: " << backend->name();
    EXPECT_NEAR(fileLen, 250, 1);  // the file's own length wins over the manifest
    EXPECT_NEAR(backend->lengthMs(placeholder), 1200, 1);
    EXPECT_NEAR(backend->lengthMs(broken), 300, 1);  // unreadable: the placeholder plays

    auto a = backend->start(file, 0, 0, 1);
    auto b = backend->start(placeholder, 600, 2, 0.5);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    a->setVolume(0.2);
    a.reset();  // silences it
    b->setVolume(0);
    EXPECT_FALSE(backend->start(placeholder, 5000, 1, 1));  // past the end: nothing to hear
    std::vector<std::unique_ptr<engine::sound::Voice>> many;
    for (int i = 0; i < 100; ++i) many.push_back(backend->start(file, 0, 1, 0.1));
    EXPECT_TRUE(many.back());  // mixer channels grow on demand
}

TEST_F(MixerBackend, ASoundSystemOnItEndsChannelsByTheClock) {
    writeWav(dir / "beep.wav", 250);
    auto lib = std::make_shared<engine::sound::SoundLibrary>();
    lib->add({"fx_beep", 999, SoundKind::Effect, "beep.wav", dir / "beep.wav"});
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    engine::sound::SoundSystem sound(lib, engine::sound::makeMixerBackend(), clock, queue);
    auto ch = sound.play("fx_beep");
    if (sound.backend().name() != "mixer") GTEST_SKIP() << "no audio driver here";
    EXPECT_NEAR(ch->lengthMs(), 250, 1);
    clock.set(260);
    sound.update();
    EXPECT_TRUE(ch->ended());
}

// The real synthesizer behind a gate the test opens, noting the thread of
// every placeholder made. A call on the test's own thread does not wait, so
// that fault fails the test instead of hanging it.
struct GatedSynth {
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::vector<std::string> made;
    std::vector<std::thread::id> threads;

    engine::sound::PlaceholderSynth synth() {
        return [this](SoundKind kind, std::string_view id, double lengthMs) {
            {
                std::unique_lock lock(m);
                threads.push_back(std::this_thread::get_id());
                if (std::this_thread::get_id() != mainThread) cv.wait(lock, [this] { return open; });
            }
            auto samples = engine::sound::synthesizePlaceholder(kind, id, lengthMs, 44100, 2);
            std::lock_guard lock(m);
            made.emplace_back(id);
            return samples;
        };
    }
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
    std::size_t madeCount() {
        std::lock_guard lock(m);
        return made.size();
    }
};

TEST_F(MixerBackend, APlaceholderNotMadeYetStartsOnceMadeAndPlayNeverMakesOne) {
    GatedSynth gate;
    auto lib = std::make_shared<engine::sound::SoundLibrary>();
    lib->add({"sd_bg_test", 3000, SoundKind::Music, "", {}});
    lib->add({"fx_tap", 300, SoundKind::Effect, "", {}});
    lib->add({"fx_gone", 400, SoundKind::Effect, "gone.wav", dir / "gone.wav"});  // missing: its placeholder
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    {
        engine::sound::SoundSystem sound(lib, engine::sound::makeMixerBackend(gate.synth()), clock, queue);
        // Goes before the sound system: a failed assertion never leaves the
        // maker's join waiting on a closed gate.
        struct OpenOnExit {
            GatedSynth& gate;
            ~OpenOnExit() { gate.release(); }
        } opener{gate};
        auto music = sound.play("sd_bg_test", 500, 0);
        if (sound.backend().name() != "mixer") GTEST_SKIP() << "no audio driver here";
        auto stopped = sound.play("fx_gone");
        auto ended = sound.play("fx_tap");
        // Not made yet: the channels run on the clock with the placeholders'
        // lengths, and nothing is heard.
        EXPECT_TRUE(music->playing());
        EXPECT_NEAR(music->lengthMs(), 3000, 1);
        EXPECT_NEAR(stopped->lengthMs(), 400, 1);
        sound.update();
        EXPECT_EQ(Mix_Playing(-1), 0);
        stopped->stop();
        clock.set(301);
        sound.update();
        ASSERT_TRUE(ended->ended());  // its end follows the clock, made or not

        gate.release();
        for (int i = 0; i < 30000 && gate.madeCount() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(gate.madeCount(), 3u);
        EXPECT_EQ(Mix_Playing(-1), 0);  // made, but put to use only between frames
        sound.update();
        // Only the channel still playing is heard; the stopped and the ended one never are.
        EXPECT_EQ(Mix_Playing(-1), 1);
        EXPECT_TRUE(music->playing());
        auto again = sound.play("fx_tap");  // made now: heard at once
        EXPECT_EQ(Mix_Playing(-1), 2);
        music->stop();
        again->stop();
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    std::lock_guard lock(gate.m);
    EXPECT_EQ(gate.threads.size(), 3u);  // each placeholder made once
    for (auto t : gate.threads) EXPECT_NE(t, gate.mainThread);
}

}  // namespace
