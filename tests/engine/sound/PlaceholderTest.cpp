/*
 * Judges synthesized placeholder sounds by their samples alone, with no audio device. Two
 * measures, average loudness and largest sample, serve both a table of kinds and lengths and a
 * direct comparison between kinds and ids. The synthesizer is called with an explicit rate and
 * channel count, so the expected sizes follow from the arguments.
 */
#include "engine/sound/Placeholder.hpp"
#include "engine/sound/SoundLibrary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::sound::SoundKind;
using engine::sound::synthesizePlaceholder;

namespace {

// Root mean square as a share of full scale: samples that all sit at 16384 or -16384 give about
// 0.5. An empty vector gives 0 instead of a division by zero.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size())) / 32767;
}

int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    // Works in int because -32768 has the magnitude 32768, one more than a 16-bit sample can hold.
    for (auto v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

class Placeholders : public testing::TestWithParam<std::pair<SoundKind, double>> {};

TEST_P(Placeholders, HaveTheSoundsLengthAreAudibleAndNeverClick) {
    const auto [kind, ms] = GetParam();
    const auto s = synthesizePlaceholder(kind, "sd_some_id", ms, 44100, 2);
    // Frames are rounded before they are doubled for stereo: 200 ms gives 8820 frames, so 17640
    // samples. It must be an ASSERT, since front() and back() below need a vector that is not
    // empty.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(std::llround(ms * 44.1)) * 2);
    EXPECT_GT(rms(s), 0.01);
    EXPECT_LT(peak(s), 32767 / 2);  // soft: well below full scale
    // Faded in and out: the first and last samples are (almost) silent.
    EXPECT_LT(std::abs(s.front()), 50);
    EXPECT_LT(std::abs(s.back()), 50);
    // Samples are interleaved left, right. ASSERT stops at the first unequal pair instead of
    // reporting thousands.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]);  // same on both sides
}

INSTANTIATE_TEST_SUITE_P(Kinds, Placeholders,
                         testing::Values(std::pair{SoundKind::Effect, 200.0}, std::pair{SoundKind::Effect, 1500.0},
                                         std::pair{SoundKind::Voice, 1000.0}, std::pair{SoundKind::Voice, 2900.0},
                                         std::pair{SoundKind::Music, 20000.0}),
                         [](const auto& info) {
                             // The rounded length is part of the name because a kind occurs with
                             // more than one length, and googletest needs unique names.
                             return std::string(engine::sound::kindName(info.param.first)) +
                                    std::to_string(std::lround(info.param.second)) + "ms";
                         });

TEST(Placeholder, MusicIsQuieterThanVoicesAndIdsSoundDifferent) {
    const auto music = synthesizePlaceholder(SoundKind::Music, "sd_bg_game", 20000, 22050, 1);
    const auto voice = synthesizePlaceholder(SoundKind::Voice, "sd_great1", 2000, 22050, 1);
    EXPECT_LT(peak(music), peak(voice));
    // Equal arguments must give equal samples, so the sound may not depend on unseeded randomness
    // or earlier calls.
    EXPECT_EQ(synthesizePlaceholder(SoundKind::Effect, "fx_a", 300, 22050, 1),
              synthesizePlaceholder(SoundKind::Effect, "fx_a", 300, 22050, 1));
    // Kind, length and format are the same here, so only the id can make the difference.
    EXPECT_NE(synthesizePlaceholder(SoundKind::Voice, "sd_a", 1500, 22050, 1),
              synthesizePlaceholder(SoundKind::Voice, "sd_b", 1500, 22050, 1));
    EXPECT_TRUE(synthesizePlaceholder(SoundKind::Effect, "fx_a", 0, 22050, 1).empty());
}

}  // namespace
