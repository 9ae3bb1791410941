/*
 * Loads shared libraries by path and, on top of that, a module whose one C function receives
 * events as text. A load goes from a plain name to a folder, to an absolute path, to dlopen and
 * then to the symbol lookup. The first step that fails ends it with nullptr, and its reason ends
 * up in a trace line when the event module asked for the load.
 */
#include "engine/system/RuntimeModule.hpp"

#include <dlfcn.h>

#include <system_error>

#include "engine/system/Trace.hpp"

namespace engine::system {

std::filesystem::path executableDir() {
    std::error_code ec;
    // The link holds the full path of the running program: for /opt/game/bin/run the result is
    // /opt/game/bin. The error_code overload reports failure without throwing.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

RuntimeModule::~RuntimeModule() {
    if (handle_) ::dlclose(handle_);
}

std::shared_ptr<RuntimeModule> RuntimeModule::load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<RuntimeModule> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!file.is_absolute()) return fail("not an absolute path: " + file.string());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no module file " + file.string());
    ::dlerror();
    // RTLD_NOW resolves the library's functions here, so a missing one fails the load and not a
    // later call. RTLD_LOCAL keeps its symbols out of the lookups of other libraries.
    void* h = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // Older error text was cleared before dlopen, so this message belongs to this load.
        const char* why = ::dlerror();
        return fail(why ? why : ("cannot load " + file.string()));
    }
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<RuntimeModule>(new RuntimeModule(h, file));
}

std::shared_ptr<RuntimeModule> RuntimeModule::loadBeside(std::string_view baseName, std::string* error,
                                                         const std::filesystem::path& dir) {
    // A '/' could lead out of the folder, so "a/b" is refused while "log" becomes log.so.
    if (baseName.empty() || baseName.find('/') != std::string_view::npos || baseName == "." || baseName == "..") {
        if (error) *error = "not a plain module name: \"" + std::string(baseName) + "\"";
        return nullptr;
    }
    auto folder = dir.empty() ? executableDir() : dir;
    if (folder.empty()) {
        if (error) *error = "the executable's folder is unknown";
        return nullptr;
    }
    return load(folder / (std::string(baseName) + ".so"), error);
}

void* RuntimeModule::symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

std::shared_ptr<EventLogModule> EventLogModule::open(std::string_view baseName, bool enabled,
                                                     const std::filesystem::path& dir, std::string_view traceTag) {
    const std::string tag(traceTag);
    if (!enabled) {
        trace(tag + "module \"" + std::string(baseName) + "\" switched off by setting");
        return nullptr;
    }
    std::string why;
    auto m = RuntimeModule::loadBeside(baseName, &why, dir);
    if (!m) {
        trace(tag + "module \"" + std::string(baseName) + "\" not loaded: " + why);
        return nullptr;
    }
    auto fn = reinterpret_cast<lt_module_log_event_fn>(m->symbol(LT_MODULE_LOG_EVENT_SYMBOL));
    if (!fn) {
        trace(tag + "module " + m->file().string() + " has no " LT_MODULE_LOG_EVENT_SYMBOL);
        return nullptr;
    }
    // fn points into the library's code, so the object keeps the module beside it to hold the
    // library loaded.
    return std::shared_ptr<EventLogModule>(new EventLogModule(std::move(m), fn));
}

bool EventLogModule::logEvent(std::string_view name, const nlohmann::json& params) const {
    const std::string n(name);
    // A null value must be caught here, since dump() would turn it into the text "null".
    if (params.is_null()) return fn_(n.c_str(), nullptr) == 0;
    // Invalid UTF-8 in a string is replaced, where the default handler would throw.
    const std::string p = params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return fn_(n.c_str(), p.c_str()) == 0;
}

}  // namespace engine::system
