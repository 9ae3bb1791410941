#pragma once

namespace game {

// Puts every game singleton and all static game state back as at the start of
// a run: the core services (frame clock, screen metrics, pointer naming, game
// state), the sound manager, hints, the ad policy and its bridge, the
// configuration request, analytics, the top button bar, the skip confirmation and collection overlays, the
// rating prompt,
// the store bridge, the remote resource manager, button effects, the dish
// table and the global tweens. Register it once with the test harness
// (engine::testing::Harness::addResetHook(game::resetGameForTests)) so every
// test starts and ends fresh.
void resetGameForTests();

}  // namespace game
