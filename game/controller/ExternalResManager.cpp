#include "game/controller/ExternalResManager.hpp"

#include <memory>

namespace game {
namespace {
std::unique_ptr<ExternalResManager>& slot() {
    static std::unique_ptr<ExternalResManager> instance;
    return instance;
}
}  // namespace

ExternalResManager& ExternalResManager::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new ExternalResManager());
    return *s;
}

void ExternalResManager::resetForTests() { slot().reset(); }

void ExternalResManager::showParentCenter() { waitAction_ = "parentCenter"; }

void ExternalResManager::showMoreApps() { waitAction_ = "gameCenter"; }

}  // namespace game
