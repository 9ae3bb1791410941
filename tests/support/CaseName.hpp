#pragma once

#include <string>
#include <string_view>

namespace test_support {

/// A table row's label as a test name that gtest accepts and `ctest -R` can
/// type: ASCII letters and digits stay, every run of anything else becomes one
/// underscore, none at either end ("backOut overshoot 2" -> "backOut_overshoot_2",
/// "--size 1280" -> "size_1280"). The rows keep their labels unique.
inline std::string caseName(std::string_view label) {
    std::string out;
    bool gap = false;
    for (char c : label) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!word) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += c;
    }
    return out.empty() ? std::string("unnamed") : out;
}

}  // namespace test_support
