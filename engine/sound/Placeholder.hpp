#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/sound/SoundLibrary.hpp"

namespace engine::sound {

// Synthesized stand-in for a sound without a file, as interleaved signed 16-bit
// samples: a soft tone for effects, a chirp of syllables for voices, a quiet
// chord loop for music. Exactly `lengthMs` long, faded in and out so that it
// never clicks, and pitched from the id so that different sounds differ.
// Frames (samples per channel) of the placeholder synthesizePlaceholder makes,
// known without making it.
std::size_t placeholderFrames(double lengthMs, int sampleRate);

std::vector<std::int16_t> synthesizePlaceholder(SoundKind kind, std::string_view id, double lengthMs,
                                                int sampleRate, int channels);

}  // namespace engine::sound
