/*
 * Puts the core services back to their starting state by calling the static reset of each in turn.
 */
#include "game/core/resetCoreForTests.hpp"

#include "game/MouseTouch.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/core/Ticker.hpp"
#include "game/vo/GameData.hpp"

namespace game {

void resetCoreForTests() {
    Ticker::resetForTests();
    ScreenSolution::resetForTests();
    MouseTouch::resetForTests();
    GameData::resetForTests();  // also the recipe-order store
}

}  // namespace game
