#pragma once
#include <cstdint>
#include <random>

namespace engine::system {

// Seedable uniform random source. The game draws every random number from the
// process-wide source (Random::global()); the harness reseeds it per test.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eedu) : gen_(seed) {}

    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    // Uniform whole number in [lo, hi] (both included); lo when hi < lo.
    int nextInt(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    // For std::shuffle and the standard distributions.
    std::mt19937_64& generator() { return gen_; }

    static Random& global();

private:
    std::mt19937_64 gen_;
};

}  // namespace engine::system
