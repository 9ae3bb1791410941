#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

// The floor every frame cost is read against: fill one 1920 x 1080 frame and
// copy it once, as a window that clears and uploads a whole frame would. Each
// benchmark program registers it, so the ratio is taken within one run.
inline void clearAndCopyFrame1080p(benchmark::State& state) {
    constexpr std::size_t kPixels = std::size_t(1920) * 1080;
    std::vector<std::uint32_t> frame(kPixels), upload(kPixels);
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), 0xFFF4E8D0u);
        std::memcpy(upload.data(), frame.data(), frame.size() * 4);
        benchmark::DoNotOptimize(upload.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace bench
