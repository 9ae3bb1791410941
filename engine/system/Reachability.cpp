/*
 * Delivers availability reports through the main queue, each tied to a token that the started
 * monitor owns. Queued reports and the simulated network hold the token only weakly, so stop() or
 * destruction also silences reports already queued.
 */
#include "engine/system/Reachability.hpp"

namespace engine::system {
namespace {
void postReport(MainQueue& queue, const std::shared_ptr<std::function<void(bool)>>& token, bool available) {
    std::weak_ptr<std::function<void(bool)>> w = token;
    queue.post([w, available] {
        if (auto t = w.lock()) {
            auto report = *t;  // the report may stop its own monitor
            if (report) report(available);
        }
    });
}
}  // namespace

void AssumedOnlineMonitor::start(const std::string&, std::function<void(bool available)> report) {
    // A second start() replaces the token, so reports still queued for the first one expire.
    token_ = std::make_shared<std::function<void(bool)>>(std::move(report));
    postReport(queue_, token_, true);
}

void AssumedOnlineMonitor::stop() { token_.reset(); }

class SimulatedNetwork::Monitor final : public ReachabilityMonitor {
public:
    explicit Monitor(std::shared_ptr<SimulatedNetwork> net) : net_(std::move(net)) {}
    ~Monitor() override { stop(); }
    void start(const std::string& url, std::function<void(bool available)> report) override {
        token_ = std::make_shared<std::function<void(bool)>>(std::move(report));
        net_->watched_.push_back(url);
        net_->running_.push_back(token_);
        postReport(net_->queue_, token_, net_->available_);
    }
    void stop() override { token_.reset(); }
    bool running() const override { return token_ != nullptr; }

private:
    // Shared, so the network outlives its monitors.
    std::shared_ptr<SimulatedNetwork> net_;
    std::shared_ptr<std::function<void(bool)>> token_;
};

void SimulatedNetwork::setAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    // Tokens of stopped or restarted monitors stay listed until a change sweeps them out here.
    std::erase_if(running_, [](const auto& w) { return w.expired(); });
    for (auto& w : running_)
        if (auto t = w.lock()) postReport(queue_, t, available);
}

// shared_from_this() needs the network to be held by a shared_ptr; otherwise it throws
// std::bad_weak_ptr.
std::unique_ptr<ReachabilityMonitor> SimulatedNetwork::monitor() { return std::make_unique<Monitor>(shared_from_this()); }

}  // namespace engine::system
