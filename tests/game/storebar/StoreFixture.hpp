#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/system/Alert.hpp"
#include "engine/system/Extensions.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/anes/airvelkor/AirVelkor.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/RateController.hpp"

// One run of the store services on this machine: a manual engine clock, a main
// queue, records in a temporary folder, the store extension and alert doubles,
// an injected wall clock and the trace captured. launch() starts the next run
// of the app over the same data folder.
class StoreTest : public ::testing::Test {
protected:
    static constexpr const char* kAndroid = "Android samsung";
    static constexpr const char* kDesktop = "Desktop Linux";

    StoreTest() {
        std::random_device rd;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lt-storebar-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir);
        previous_ = engine::system::SystemServices::install(nullptr);
    }
    ~StoreTest() override {
        resetSingletons();
        sys.reset();
        engine::system::SystemServices::install(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static void resetSingletons() {
        game::RateController::resetForTests();
        game::AirVelkor::resetForTests();
        game::ExternalResManager::resetForTests();
    }

    struct Device {
        std::string manufacturer = kDesktop;
        std::string os = "Linux 6.1.0 x86_64";
        std::string language = "en";
        bool withExtension = true;
    };

    // A new run on `device` with app version `version` ("" for none); the
    // records stay, the singletons start afresh.
    void launch(const Device& device, const std::string& version = "1.0.0") {
        resetSingletons();
        queue.clear();
        engine::system::AppDescriptor descriptor;
        descriptor.id = "com.lumotavern.restaurant";
        descriptor.versionNumber = version;
        descriptor.settings = settings;
        engine::system::SystemOptions options;
        options.dataDir = dataDir;
        sys = std::make_shared<engine::system::SystemServices>(clock, queue, descriptor, options);
        sys->capabilities().manufacturer = device.manufacturer;
        sys->capabilities().os = device.os;
        sys->capabilities().language = device.language;
        host = std::make_shared<engine::system::FakeExtensionHost>(queue);
        extension = device.withExtension ? host->add(game::AirVelkor::kExtensionId) : nullptr;
        sys->setExtensionHost(host);
        alerts = std::make_shared<engine::system::ScriptedAlertBackend>();
        sys->alerts().setBackend(alerts);
        engine::system::SystemServices::install(sys);
        sys->setWallClock([this] { return wallSeconds; });
    }

    // One pass of the frame loop's services: timers, the queue (alert answers).
    void pump() {
        sys->update();
        queue.drain();
    }

    // The "rate" record as the device holds it (read from the file, not from
    // the live record), or null when it was never written.
    nlohmann::json rateOnDisk() const {
        std::ifstream in(dataDir / "rate.json");
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Writes the "rate" record file as an earlier run would have left it.
    void writeRate(const nlohmann::json& data) const {
        std::ofstream out(dataDir / "rate.json");
        out << data.dump();
    }

    nlohmann::json settings = nlohmann::json::object();
    double wallSeconds = 1'700'000'000.25;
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
