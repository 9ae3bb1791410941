#include "game/LogApp.hpp"

#include <string>

#include "engine/system/Trace.hpp"

namespace game {

namespace {
std::shared_ptr<LogApp>& slot() {
    static std::shared_ptr<LogApp> instance;
    return instance;
}
}  // namespace

std::shared_ptr<LogApp> LogApp::getInstance() {
    auto& s = slot();
    if (!s) s = std::shared_ptr<LogApp>(new LogApp());
    return s;
}

void LogApp::resetForTests() { slot().reset(); }

LogApp::LogApp() : state_(State::WithoutModule) {}

LogApp::~LogApp() = default;

void LogApp::logEvent(std::string_view message, const nlohmann::json& params) {
    engine::system::trace("[LOG]" + std::string(message));
}

}  // namespace game
