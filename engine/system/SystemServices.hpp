#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/system/Alert.hpp"
#include "engine/system/AppDescriptor.hpp"
#include "engine/system/Capabilities.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/HttpClient.hpp"
#include "engine/system/Lifecycle.hpp"
#include "engine/system/MainQueue.hpp"
#include "engine/system/Reachability.hpp"
#include "engine/system/Records.hpp"
#include "engine/system/Timers.hpp"
#include "engine/system/UrlOpener.hpp"

namespace engine::system {

// What the command line says about the system services.
struct SystemOptions {
    // --data-dir: the folder of local records (default RecordStore::defaultDir()).
    std::optional<std::filesystem::path> dataDir;
    // --lang, --dpi.
    CapabilityOverrides capabilities;
};

// Every platform service the game reaches, in one place: the app builds the
// desktop set, the harness swaps in doubles through the setters, and the game
// reaches them through current(). All services run on the engine thread and
// deliver their outcomes through one main queue, between frames.
//
// Frame loop contract: call update() once per frame and then drain the main
// queue; completions, timer notices, status reports and alert answers all run
// in that drain.
class SystemServices {
public:
    // Desktop services: libcurl transport, xdg-open, no native extensions,
    // an assumed-online network, records in the data folder, and no alert
    // backend until the display layer installs its overlay (alerts wait in line
    // meanwhile). `clock` and `queue` must outlive the services.
    SystemServices(const Clock& clock, MainQueue& queue, AppDescriptor descriptor = {}, const SystemOptions& options = {});
    SystemServices(const Clock&&, MainQueue&, AppDescriptor = {}, const SystemOptions& = {}) = delete;
    ~SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    const Clock& clock() const { return clock_; }
    MainQueue& queue() { return queue_; }
    Timers& timers() { return timers_; }
    HttpClient& http() { return *http_; }
    RecordStore& records() { return records_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    AlertService& alerts() { return alerts_; }
    UrlOpener& urls() { return *urls_; }
    ExtensionHost& extensions() { return *extensions_; }

    // Set by the app after the display is up (density, touch) or by the harness.
    Capabilities& capabilities() { return capabilities_; }
    const AppDescriptor& descriptor() const { return descriptor_; }
    void setDescriptor(AppDescriptor d) { descriptor_ = std::move(d); }

    // Replaces the HTTP client's transport; requests still open are dropped
    // without completion.
    void setHttpTransport(std::shared_ptr<HttpTransport> transport);
    void setUrlOpener(std::shared_ptr<UrlOpener> opener);
    void setExtensionHost(std::shared_ptr<ExtensionHost> host);
    void setReachabilityFactory(ReachabilityFactory factory);
    // A new reachability monitor, owned by the caller.
    std::unique_ptr<ReachabilityMonitor> newReachabilityMonitor();
    // Where run-time modules are looked for (default: beside the executable).
    const std::filesystem::path& moduleDir() const { return moduleDir_; }
    void setModuleDir(std::filesystem::path dir) { moduleDir_ = std::move(dir); }

    // Wall-clock time in seconds since 1970-01-01 00:00 UTC, with its fraction
    // (dates that outlive the run, such as when a prompt may show again). The
    // harness sets a function to fix or move it; nullptr restores the system's.
    double wallTimeSeconds() const;
    void setWallClock(std::function<double()> seconds) { wallClock_ = std::move(seconds); }

    // Moves HTTP transfers on, posts due timer notices, reaps finished URL
    // openers. Called once per frame before MainQueue::drain().
    void update();

    // The installed services. When none was installed, a desktop set on a
    // RealClock and MainQueue::global() is made on first use.
    static SystemServices& current();
    // Installs `services` as current() and gives back the previous set
    // (nullptr restores the lazily made desktop set).
    static std::shared_ptr<SystemServices> install(std::shared_ptr<SystemServices> services);

private:
    const Clock& clock_;
    MainQueue& queue_;
    Timers timers_;
    std::unique_ptr<HttpClient> http_;
    RecordStore records_;
    Lifecycle lifecycle_;
    AlertService alerts_;
    std::shared_ptr<UrlOpener> urls_;
    std::shared_ptr<XdgUrlOpener> xdg_;  // when urls_ is the desktop opener
    std::shared_ptr<ExtensionHost> extensions_;
    ReachabilityFactory reachability_;
    Capabilities capabilities_;
    AppDescriptor descriptor_;
    std::filesystem::path moduleDir_;
    std::function<double()> wallClock_;
};

}  // namespace engine::system
