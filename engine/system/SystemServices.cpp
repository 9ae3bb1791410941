/*
 * Builds the desktop set of platform services and lends it out through one process-wide slot.
 * Setters swap single backends afterwards, and a null opener, extension host or reachability
 * factory falls back to the desktop one. The frame's update() moves on the parts that need
 * polling, while the slot is filled on first use or by install().
 */
#include "engine/system/SystemServices.hpp"

#include <chrono>

#include "engine/system/CurlHttpTransport.hpp"
#include "engine/system/RuntimeModule.hpp"

namespace engine::system {

// Members are initialised in the order of their declaration, so timers_ must stay declared before
// http_, which is built on it.
SystemServices::SystemServices(const Clock& clock, MainQueue& queue, AppDescriptor descriptor,
                               const SystemOptions& options)
    : clock_(clock),
      queue_(queue),
      timers_(clock, queue),
      http_(std::make_unique<HttpClient>(timers_, queue, std::make_shared<CurlHttpTransport>())),
      records_(options.dataDir ? *options.dataDir : RecordStore::defaultDir()),
      alerts_(queue, nullptr),
      xdg_(std::make_shared<XdgUrlOpener>()),
      extensions_(std::make_shared<DesktopExtensionHost>()),
      capabilities_(detectCapabilities(options.capabilities)),
      descriptor_(std::move(descriptor)),
      moduleDir_(executableDir()) {
    // Both pointers share one opener: urls_ serves callers, xdg_ gives update() the concrete type.
    urls_ = xdg_;
    reachability_ = [&queue] { return std::make_unique<AssumedOnlineMonitor>(queue); };
}

SystemServices::~SystemServices() = default;

void SystemServices::setHttpTransport(std::shared_ptr<HttpTransport> transport) {
    // A reference taken earlier from http() dies with the old client, so fetch it again after this
    // call.
    http_ = std::make_unique<HttpClient>(timers_, queue_, std::move(transport));
}

void SystemServices::setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    urls_ = opener ? std::move(opener) : std::make_shared<XdgUrlOpener>();
    // The cast gives null for another kind of opener, and update() then skips the reaping.
    xdg_ = std::dynamic_pointer_cast<XdgUrlOpener>(urls_);
}

void SystemServices::setExtensionHost(std::shared_ptr<ExtensionHost> host) {
    extensions_ = host ? std::move(host) : std::make_shared<DesktopExtensionHost>();
}

void SystemServices::setReachabilityFactory(ReachabilityFactory factory) { reachability_ = std::move(factory); }

std::unique_ptr<ReachabilityMonitor> SystemServices::newReachabilityMonitor() {
    if (reachability_) return reachability_();
    return std::make_unique<AssumedOnlineMonitor>(queue_);
}

double SystemServices::wallTimeSeconds() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SystemServices::update() {
    http_->update();
    timers_.update();
    if (xdg_) xdg_->update();
}

namespace {
std::shared_ptr<SystemServices>& installed() {
    static std::shared_ptr<SystemServices> s;
    return s;
}
}  // namespace

SystemServices& SystemServices::current() {
    auto& s = installed();
    if (!s) {
        // Static, because the services hold the clock by reference and live on after this call.
        static RealClock clock;
        s = std::make_shared<SystemServices>(clock, MainQueue::global());
    }
    return *s;
}

std::shared_ptr<SystemServices> SystemServices::install(std::shared_ptr<SystemServices> services) {
    // The move leaves the slot empty. After install(nullptr), the next current() builds a new set,
    // and references into the old one hold only while its owner keeps it.
    auto old = std::move(installed());
    installed() = std::move(services);
    return old;
}

}  // namespace engine::system
