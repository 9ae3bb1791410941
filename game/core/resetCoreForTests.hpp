#pragma once

namespace game {

// Puts every core service back as at the start of a run: the frame clock, the
// screen metrics, pointer naming, the game state and the recipe-order store.
// For test set-up: register it once with the harness
// (engine::testing::Harness::addResetHook(game::resetCoreForTests)) so each
// test starts fresh.
void resetCoreForTests();

}  // namespace game
