#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/anes/airvelkor/AirVelkor.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/RateController.hpp"
#include "tests/support/ServicesFixture.hpp"

// One run of the store services on this machine (see ServicesFixture) with the
// store extension on offer and an injected wall clock. launch() starts the
// next run of the app over the same data folder.
class StoreTest : public test_support::ServicesFixture {
protected:
    static constexpr const char* ANDROID = "Android samsung";
    static constexpr const char* DESKTOP = "Desktop Linux";

    StoreTest() : ServicesFixture("lt-storebar-", &StoreTest::resetSingletons) {}

    static void resetSingletons() {
        game::RateController::resetForTests();
        game::AirVelkor::resetForTests();
        game::ExternalResManager::resetForTests();
    }

    struct Device {
        std::string manufacturer = DESKTOP;
        std::string os = "Linux 6.1.0 x86_64";
        std::string language = "en";
        bool withExtension = true;
    };

    // A new run on `device` with app version `version` ("" for none); the
    // records stay, the singletons start afresh.
    void launch(const Device& device, const std::string& version = "1.0.0") {
        Run run;
        run.appId = "com.lumotavern.restaurant";
        run.version = version;
        run.manufacturer = device.manufacturer;
        run.os = device.os;
        run.language = device.language;
        if (device.withExtension) run.extensionId = game::AirVelkor::EXTENSION_ID;
        run.wallClock = [this] { return wallSeconds; };
        startRun(run);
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

    // Seconds since the epoch on the device's wall clock.
    double wallSeconds = 1'700'000'000.25;
};
