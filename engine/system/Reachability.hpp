#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/MainQueue.hpp"

namespace engine::system {

// Watches whether one address can be reached. Reports arrive between frames
// (posted to the main queue): a first report soon after start(), then one at
// every change, until stop() or destruction. Whoever starts a monitor owns it.
class ReachabilityMonitor {
public:
    virtual ~ReachabilityMonitor() = default;
    virtual void start(const std::string& url, std::function<void(bool available)> report) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

using ReachabilityFactory = std::function<std::unique_ptr<ReachabilityMonitor>()>;

// Desktop monitor: a desktop is taken to be online, so it reports "available"
// once, on the next drain after start(). A request that then fails takes the
// usual error road of its caller.
class AssumedOnlineMonitor final : public ReachabilityMonitor {
public:
    explicit AssumedOnlineMonitor(MainQueue& queue) : queue_(queue) {}
    ~AssumedOnlineMonitor() override { stop(); }
    void start(const std::string& url, std::function<void(bool available)> report) override;
    void stop() override;
    bool running() const override { return token_ != nullptr; }

private:
    MainQueue& queue_;
    std::shared_ptr<std::function<void(bool)>> token_;
};

// Harness double: a network the test switches on and off. Monitors made by
// monitor() report its state after start() and at every change.
class SimulatedNetwork : public std::enable_shared_from_this<SimulatedNetwork> {
public:
    explicit SimulatedNetwork(MainQueue& queue, bool available = true) : queue_(queue), available_(available) {}
    void setAvailable(bool available);
    bool available() const { return available_; }
    std::unique_ptr<ReachabilityMonitor> monitor();
    // The addresses that monitors were started on, in order.
    const std::vector<std::string>& watched() const { return watched_; }

private:
    class Monitor;
    MainQueue& queue_;
    bool available_;
    std::vector<std::string> watched_;
    std::vector<std::weak_ptr<std::function<void(bool)>>> running_;
};

}  // namespace engine::system
