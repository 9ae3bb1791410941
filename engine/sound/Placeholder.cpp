#include "engine/sound/Placeholder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine::sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Raised-cosine fade over `fade` seconds at both ends of a span of `len` seconds.
double edgeFade(double t, double len, double fade) {
    fade = std::min(fade, len / 2);
    if (fade <= 0) return 1;
    if (t < fade) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / fade);
    if (t > len - fade) return 0.5 - 0.5 * std::cos(std::numbers::pi * (len - t) / fade);
    return 1;
}

// Mono signal in [-1, 1] at time t (s) of a sound of length len (s).
using Signal = std::function<double(double t)>;

Signal effectTone(double len, std::size_t h) {
    const double f = 520 + static_cast<double>(h % 8) * 45;  // 520 to 835 Hz
    const double decay = 3.0 / std::max(len, 0.05);
    return [=](double t) {
        const double env = std::exp(-decay * t);
        return 0.25 * env * (std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * 2 * f * t)) / 1.2;
    };
}

Signal voiceChirp(double len, std::size_t h) {
    // Syllables of about 0.18 s with short gaps, each a glide up or down.
    const double base = 240 + static_cast<double>(h % 7) * 30;
    const int syllables = std::max(1, static_cast<int>(std::lround(len / 0.24)));
    const double slot = len / syllables;
    return [=](double t) {
        const int i = std::min(syllables - 1, static_cast<int>(t / slot));
        const double u = t - i * slot;        // time inside the syllable slot
        const double voiced = slot * 0.8;     // the rest is a gap
        if (u >= voiced) return 0.0;
        const bool up = ((h >> (i % 16)) & 1u) != 0;
        const double f0 = base * (1 + 0.08 * (i % 3));
        const double f1 = f0 * (up ? 1.35 : 0.75);
        // Phase of a linear glide from f0 to f1 over `voiced`.
        const double phase = kTwoPi * (f0 * u + (f1 - f0) * u * u / (2 * voiced));
        const double env = std::sin(std::numbers::pi * u / voiced);
        return 0.3 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)) / 1.3;
    };
}

Signal musicChords(std::size_t h) {
    // I - V - vi - IV, two seconds a chord, in a key picked from the id.
    static constexpr double kChords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const double root = 196.0 * std::pow(2.0, static_cast<double>(h % 5) / 12);  // G3 and up
    std::array<std::array<double, 3>, 4> omega{};  // angular frequency of each chord's notes
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t n = 0; n < 3; ++n) omega[c][n] = kTwoPi * root * std::pow(2.0, kChords[c][n] / 12);
    return [=](double t) {
        constexpr double chordLen = 2.0;
        const int c = static_cast<int>(std::fmod(t / chordLen, 4.0));
        const double u = std::fmod(t, chordLen);
        const double env = edgeFade(u, chordLen, 0.25);
        double s = 0;
        for (double w : omega[static_cast<std::size_t>(c)]) s += std::sin(w * t);
        return 0.08 * env * s;
    };
}

}  // namespace

std::size_t placeholderFrames(double lengthMs, int sampleRate) {
    if (!(lengthMs > 0) || sampleRate <= 0) return 0;
    return static_cast<std::size_t>(std::llround(lengthMs / 1000 * sampleRate));
}

std::vector<std::int16_t> synthesizePlaceholder(SoundKind kind, std::string_view id, double lengthMs, int sampleRate,
                                                int channels) {
    if (!(lengthMs > 0) || sampleRate <= 0 || channels <= 0) return {};
    const std::size_t h = std::hash<std::string_view>{}(id);
    const double len = lengthMs / 1000;
    const std::size_t frames = placeholderFrames(lengthMs, sampleRate);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));

    Signal signal;
    std::size_t period = frames;  // frames after which the signal repeats exactly
    switch (kind) {
    case SoundKind::Effect: signal = effectTone(len, h); break;
    case SoundKind::Voice: signal = voiceChirp(len, h); break;
    case SoundKind::Music:
        signal = musicChords(h);
        period = std::min(frames, static_cast<std::size_t>(8) * static_cast<std::size_t>(sampleRate));
        break;
    }
    std::vector<double> cycle(period);
    for (std::size_t f = 0; f < period; ++f) cycle[f] = signal(static_cast<double>(f) / sampleRate);
    for (std::size_t f = 0; f < frames; ++f) {
        const double v = cycle[f % period] * edgeFade(static_cast<double>(f) / sampleRate, len, 0.01);
        const auto s = static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32767);
        for (int c = 0; c < channels; ++c) out[f * static_cast<std::size_t>(channels) + c] = s;
    }
    return out;
}

}  // namespace engine::sound
