#pragma once
// Included by a test program that runs the game under engine::testing::Harness:
// every harness then starts and ends with fresh game singletons.
#include "engine/testing/Harness.hpp"
#include "game/testing/resetGameForTests.hpp"

namespace test_support {

inline const std::uint64_t kGameResetHook = engine::testing::Harness::addResetHook(game::resetGameForTests);

}  // namespace test_support
