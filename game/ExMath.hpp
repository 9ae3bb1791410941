#pragma once

namespace game {

// Small random helpers. Every draw comes from the seedable global random source,
// so a seeded test sees the same numbers every run.
class ExMath {
public:
    ExMath() = delete;

    // Uniform in [-0.5, 0.5).
    static double getRandom();
};

}  // namespace game
