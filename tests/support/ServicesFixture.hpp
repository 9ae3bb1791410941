#pragma once
// A run of the system services on this machine for tests of the game's
// outward-facing singletons: a manual engine clock, a main queue, records in a
// temporary folder, an extension host and alert doubles, the trace captured.
// startRun() starts a new run over the same data folder, as the next start of
// the app would. Header-only.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/system/Alert.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace test_support {

class ServicesFixture : public ::testing::Test {
protected:
    // How one run's app and device look. Unset fields keep what the services
    // give by themselves.
    struct Run {
        std::string appId;
        std::optional<std::string> version;
        std::string manufacturer = "Desktop Linux";
        std::optional<std::string> os;
        std::optional<std::string> language;
        // The one extension the host offers; empty for none.
        std::string extensionId;
        // Installed as the services' wall clock (seconds since the epoch).
        std::function<double()> wallClock;
    };

    // `folderTag` names the temporary data folder ("lt-outward-" ...);
    // `resetSingletons` gives the game singletons under test a fresh start
    // (before every run and at the end of the test).
    ServicesFixture(const std::string& folderTag, void (*resetSingletons)()) : resetSingletons_(resetSingletons) {
        std::random_device rd;
        dataDir = std::filesystem::temp_directory_path() /
                  (folderTag + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir);
        previous_ = engine::system::SystemServices::install(nullptr);
    }
    ~ServicesFixture() override {
        resetSingletons_();
        sys.reset();
        engine::system::SystemServices::install(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A new run: fresh services and singletons; the records stay.
    void startRun(const Run& run) {
        resetSingletons_();
        queue.clear();
        engine::system::AppDescriptor descriptor;
        descriptor.id = run.appId;
        if (run.version) descriptor.versionNumber = *run.version;
        descriptor.settings = settings;
        engine::system::SystemOptions options;
        options.dataDir = dataDir;
        sys = std::make_shared<engine::system::SystemServices>(clock, queue, descriptor, options);
        sys->capabilities().manufacturer = run.manufacturer;
        if (run.os) sys->capabilities().os = *run.os;
        if (run.language) sys->capabilities().language = *run.language;
        host = std::make_shared<engine::system::FakeExtensionHost>(queue);
        extension = run.extensionId.empty() ? nullptr : host->add(run.extensionId);
        sys->setExtensionHost(host);
        alerts = std::make_shared<engine::system::ScriptedAlertBackend>();
        sys->alerts().setBackend(alerts);
        engine::system::SystemServices::install(sys);
        if (run.wallClock) sys->setWallClock(run.wallClock);
    }

    // One pass of the frame loop's services: transfers, timers, the queue.
    void pump() {
        sys->update();
        queue.drain();
    }

    // The app descriptor's settings of the next run.
    nlohmann::json settings = nlohmann::json::object();
    std::filesystem::path dataDir;
    engine::system::TraceCapture trace;
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    std::shared_ptr<engine::system::SystemServices> sys;
    std::shared_ptr<engine::system::FakeExtensionHost> host;
    std::shared_ptr<engine::system::FakeExtensionContext> extension;
    std::shared_ptr<engine::system::ScriptedAlertBackend> alerts;

private:
    void (*resetSingletons_)();
    std::shared_ptr<engine::system::SystemServices> previous_;
};

}  // namespace test_support
