/*
 * Keeps one forwarder in a function-local static and moves it out of Loading by a task posted to
 * the main queue. Events reach the module only in Ready, while the trace line is written in each
 * state.
 */
#include "game/LogApp.hpp"

#include <string>

#include "engine/system/RuntimeModule.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace game {

using engine::system::SystemServices;

namespace {
std::shared_ptr<LogApp>& slot() {
    static std::shared_ptr<LogApp> instance;
    return instance;
}
}  // namespace

std::shared_ptr<LogApp> LogApp::getInstance() {
    auto& s = slot();
    if (!s) {
        s = std::shared_ptr<LogApp>(new LogApp());
        // The load completes between frames, as a file load would: events
        // sent before then are traced only.
        std::weak_ptr<LogApp> self = s;
        // The task holds only a weak pointer, so an instance dropped by resetForTests before the
        // queue drains is neither kept alive nor loaded.
        SystemServices::current().queue().post([self] {
            if (auto app = self.lock()) app->load();
        });
    }
    return s;
}

void LogApp::resetForTests() { slot().reset(); }

LogApp::LogApp() = default;
LogApp::~LogApp() = default;

void LogApp::load() {
    // The state leaves Loading once, so a repeated call cannot open the module again.
    if (state_ != State::Loading) return;
    module_ = engine::system::EventLogModule::open(MODULE_NAME, true, SystemServices::current().moduleDir(),
                                                   "LogApp: ");
    state_ = module_ ? State::Ready : State::WithoutModule;
}

void LogApp::logEvent(std::string_view message, const nlohmann::json& params) {
    if (state_ == State::Ready && module_) {
        try {
            module_->logEvent(message, params);
        } catch (...) {
            // The module's trouble never reaches the game.
        }
    }
    // Outside the try block, so a throwing module does not cost the trace line.
    engine::system::trace(std::string(TRACE_PREFIX) + std::string(message));
}

}  // namespace game
