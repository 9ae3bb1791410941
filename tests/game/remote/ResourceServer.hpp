#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "RemoteFixture.hpp"
#include "tests/support/LocalHttpServer.hpp"

namespace remote_test {

// The resource server on 127.0.0.1: the app-info request at
// "/appinfo/getinfo/" and the package at "/pkg/res.zip". Each can be told to
// fail its first requests (status 500 / 404) or to leave its first request
// unanswered until the test ends.
class ResourceServer {
public:
    ResourceServer() {
        local_.routes().Get("/appinfo/getinfo/", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = ++infoHits;
            {
                std::lock_guard l(m_);
                infoParams_.push_back(req.params);
            }
            if (n <= hangInfo) {
                local_.gate.wait();
                return;
            }
            if (n <= failInfo) {
                res.status = 500;
                return;
            }
            std::lock_guard l(m_);
            res.set_content(info_, "application/json");
        });
        local_.routes().Get("/pkg/res.zip", [this](const httplib::Request&, httplib::Response& res) {
            const int n = ++packageHits;
            if (n <= failPackage) {
                res.status = 404;
                return;
            }
            std::lock_guard l(m_);
            if (gzipPackage) lt_test::setGzipped(res, package_);
            else res.set_content(package_, "application/zip");
        });
        local_.start();
        setInfo(infoReply(packageUrl()).dump());
        setPackage(packageZip());
    }

    std::string origin() const { return local_.url(""); }
    std::string packageUrl() const { return local_.url("/pkg/res.zip"); }
    void setInfo(std::string body) {
        std::lock_guard l(m_);
        info_ = std::move(body);
    }
    void setPackage(std::string bytes) {
        std::lock_guard l(m_);
        package_ = std::move(bytes);
    }
    std::size_t packageSize() {
        std::lock_guard l(m_);
        return package_.size();
    }
    // The query of every app-info request so far, as the server decoded it.
    std::vector<httplib::Params> infoParams() {
        std::lock_guard l(m_);
        return infoParams_;
    }

    std::atomic<int> infoHits{0};
    std::atomic<int> packageHits{0};
    std::atomic<int> failInfo{0};
    std::atomic<int> failPackage{0};
    std::atomic<int> hangInfo{0};
    // The package bytes are a gzip body, sent with "Content-Encoding: gzip".
    std::atomic<bool> gzipPackage{false};

private:
    std::mutex m_;
    std::string info_;
    std::string package_;
    std::vector<httplib::Params> infoParams_;
    lt_test::LocalServer local_;  // last: stopped before the state its handlers use goes
};

inline std::string param(const httplib::Params& p, const std::string& key) {
    auto it = p.find(key);
    return it == p.end() ? "<missing>" : it->second;
}

// The remote tests with a resource server: `bringUp` starts the manager on the
// test's layer and runs until the package has loaded.
class ServedTest : public RemoteTest {
protected:
    void startServed(double w = 1920, double h = 1080, const std::string& manufacturer = "Desktop Linux",
                     const std::string& os = "Linux 6.1.0 x86_64") {
        settings[game::ExternalResManager::HOST_SETTING] = server.origin();
        start(w, h, manufacturer, os);
    }
    game::ExternalResManager& manager() { return game::ExternalResManager::getInstance(); }
    void initManager() { manager().init(layer); }
    bool bringUp() {
        initManager();
        return runUntil([&] { return manager().isResReady(); });
    }
    std::shared_ptr<game::NetworkMonitor> overlay() { return game::NetworkMonitor::getInstance(); }
    bool overlayChildVisible(const char* name) {
        auto c = overlay()->getChildByName(name);
        return c && c->visible();
    }
    // Answers the arithmetic gate rightly and lets its 1 s pass.
    void passGate() {
        auto gate = game::ParentCheck::getInstance();
        const auto& options = gate->options();
        for (int i = 0; i < game::ParentCheck::OPTIONS; ++i)
            if (options[i] == gate->answer()) press(gateOption(i + 1));
        harness->advanceMs(1100);
    }
    std::shared_ptr<engine::DisplayObject> gateOption(int i) {
        return childOf(childOf(game::ParentCheck::getInstance()->view(), "content"), "option" + std::to_string(i));
    }

    ResourceServer server;
};

}  // namespace remote_test
