/*
 * Returns static game state to its starting point by calling each class's own reset in a fixed
 * order, with overlays, hints and sounds ahead of the services and core state beneath them.
 */
#include "game/testing/resetGameForTests.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/DishFactory.hpp"
#include "game/GDTConfig.hpp"
#include "game/LogApp.hpp"
#include "game/ane/AirGDT/AirGDT.hpp"
#include "game/anes/airvelkor/AirVelkor.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/RateController.hpp"
#include "game/controller/SoundHintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/ui/common/CrossPromo.hpp"

namespace game {

void resetGameForTests() {
    // What holds views and sounds goes first, then the services it used.
    CrossPromo::resetForTests();
    AbortConfirm::resetForTests();
    Collections::resetForTests();
    HintController::resetForTests();
    SoundHintController::resetForTests();
    BtnEffect::resetForTests();
    SoundCtrller::resetForTests();
    // Drops tweens still held by the global manager, after the views and sounds have been reset
    // and before the services go.
    engine::tween::TweenManager::global().clear();
    GDTController::resetForTests();
    AirGDT::resetForTests();
    GDTConfig::resetForTests();
    LogApp::resetForTests();
    RateController::resetForTests();
    AirVelkor::resetForTests();
    ExternalResManager::resetForTests();
    DishFactory::resetForTests();
    // Core state goes last, so the resets above still run against the core state the test left.
    resetCoreForTests();
}

}  // namespace game
