#pragma once
#include <string_view>

namespace engine::system {

// Whether the JSON text nests arrays and objects deeper than `limit` levels
// (a top-level object is one level). Brackets inside strings do not count.
// Runs on the raw text, before any tree is built, so text from outside can be
// refused before a parser or a recursive walk of its tree meets the depth.
bool jsonNestsDeeperThan(std::string_view text, int limit);

}  // namespace engine::system
