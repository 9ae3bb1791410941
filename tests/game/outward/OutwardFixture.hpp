#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/system/Alert.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/GDTConfig.hpp"
#include "game/LogApp.hpp"
#include "game/ane/AirGDT/AirGDT.hpp"
#include "game/controller/GDTController.hpp"

// A run of the outward services on this machine: a manual clock, a main queue,
// records in a temporary folder, the extension and alert doubles, the trace
// captured. launch() starts a new run over the same data folder, as the next
// start of the app would.
class OutwardTest : public ::testing::Test {
protected:
    static constexpr const char* kAndroid = "Android samsung";

    OutwardTest() {
        std::random_device rd;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lt-outward-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir);
        previous_ = engine::system::SystemServices::install(nullptr);
    }
    ~OutwardTest() override {
        resetSingletons();
        sys.reset();
        engine::system::SystemServices::install(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static void resetSingletons() {
        game::GDTController::resetForTests();
        game::AirGDT::resetForTests();
        game::GDTConfig::resetForTests();
        game::LogApp::resetForTests();
    }

    // A new run: fresh services and singletons; the records stay.
    void launch(const std::string& manufacturer = "Desktop Linux", bool withExtension = true) {
        resetSingletons();
        queue.clear();
        engine::system::AppDescriptor descriptor;
        descriptor.id = appId;
        descriptor.settings = settings;
        engine::system::SystemOptions options;
        options.dataDir = dataDir;
        sys = std::make_shared<engine::system::SystemServices>(clock, queue, descriptor, options);
        sys->capabilities().manufacturer = manufacturer;
        host = std::make_shared<engine::system::FakeExtensionHost>(queue);
        extension = withExtension ? host->add(game::AirGDT::kExtensionId) : nullptr;
        sys->setExtensionHost(host);
        alerts = std::make_shared<engine::system::ScriptedAlertBackend>();
        sys->alerts().setBackend(alerts);
        engine::system::SystemServices::install(sys);
    }

    // One pass of the frame loop's services: transfers, timers, the queue.
    void pump() {
        sys->update();
        queue.drain();
    }

    // The native side reports an ad event (arrives at the next pump).
    void report(const std::string& level, const std::string& code = "ads") { extension->postStatus(code, level); }

    std::filesystem::path limitsFile() const { return dataDir / "limits.json"; }

    std::string appId = "com.lumo.tavern";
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
    std::shared_ptr<engine::system::SystemServices> previous_;
};

// A receiver that counts its call-backs.
struct Counter {
    int calls = 0;
    nlohmann::json last;
    void hit() { ++calls; }
    void config(const nlohmann::json& c) {
        ++calls;
        last = c;
    }
};
