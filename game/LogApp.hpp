#pragma once
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::system {
class EventLogModule;
}

namespace game {

// Forwards the game's analytics events to the external analytics module that
// lies beside the executable, and writes each one to the debug trace as
// TRACE_PREFIX ("[LOG]") followed by the label. The module is loaded once: the first
// getInstance starts the load, which completes at the next drain of the main
// queue (between frames). Events sent while it loads, or when there is none,
// are only traced (never held back for later). Nothing here ever fails
// towards the caller: an error inside the module is swallowed.
class LogApp {
public:
    enum class State { Loading, Ready, WithoutModule };

    // Base name of the module file in the folder of run-time modules (beside
    // the executable unless the services say otherwise).
    static constexpr const char* MODULE_NAME = "analytics";
    // What starts each event's line in the debug trace.
    static constexpr std::string_view TRACE_PREFIX = "[LOG]";

    // The single instance; the first call starts loading the module.
    static std::shared_ptr<LogApp> getInstance();
    // Drops the instance (tests start from a fresh forwarder).
    static void resetForTests();

    // Does nothing beyond what getInstance did; called at start-up so that the
    // module starts loading early.
    void init() {}

    // Forwards (when the module is ready) and traces one event. `params` is an
    // object, or null for none.
    void logEvent(std::string_view message, const nlohmann::json& params = nullptr);

    State state() const { return state_; }

    LogApp(const LogApp&) = delete;
    LogApp& operator=(const LogApp&) = delete;
    ~LogApp();

private:
    LogApp();
    void load();

    State state_ = State::Loading;
    std::shared_ptr<engine::system::EventLogModule> module_;
};

}  // namespace game
