#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/system/ModuleAbi.h"

namespace engine::system {

// The folder of the running executable, from /proc/self/exe (never the
// working directory). Empty when it cannot be read.
std::filesystem::path executableDir();

// A shared library loaded at run time with dlopen, unloaded when the last
// owner lets go. Only absolute paths are loaded, so no search path and no
// working directory can put another library in its place.
class RuntimeModule {
public:
    ~RuntimeModule();
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;

    // Loads `file`; nullptr with the reason in `error` when it cannot be loaded.
    static std::shared_ptr<RuntimeModule> load(const std::filesystem::path& file, std::string* error = nullptr);
    // Loads "<baseName>.so" from `dir` (default: executableDir()). `baseName`
    // must be a plain file name.
    static std::shared_ptr<RuntimeModule> loadBeside(std::string_view baseName, std::string* error = nullptr,
                                                     const std::filesystem::path& dir = {});

    // The address of an exported C symbol, or nullptr.
    void* symbol(const char* name) const;
    const std::filesystem::path& file() const { return file_; }

private:
    RuntimeModule(void* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
    void* handle_ = nullptr;
    std::filesystem::path file_;
};

// The event-log module of ModuleAbi.h: forwards events to
// lt_module_log_event. Owns its library.
class EventLogModule {
public:
    // Loads "<baseName>.so" beside the executable (or from `dir`) and finds its
    // function. With `enabled` false nothing is loaded. Every failure is traced
    // with `traceTag` in front and gives nullptr; nothing is thrown.
    static std::shared_ptr<EventLogModule> open(std::string_view baseName, bool enabled = true,
                                                const std::filesystem::path& dir = {}, std::string_view traceTag = "[module] ");

    // Forwards one event; `params` null means "no parameters". False when the
    // module reports an error (the caller goes on either way).
    bool logEvent(std::string_view name, const nlohmann::json& params = nullptr) const;

    const RuntimeModule& module() const { return *module_; }

private:
    EventLogModule(std::shared_ptr<RuntimeModule> m, lt_module_log_event_fn fn) : module_(std::move(m)), fn_(fn) {}
    std::shared_ptr<RuntimeModule> module_;
    lt_module_log_event_fn fn_ = nullptr;
};

}  // namespace engine::system
