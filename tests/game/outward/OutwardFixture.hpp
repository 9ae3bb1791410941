#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/GDTConfig.hpp"
#include "game/LogApp.hpp"
#include "game/ane/AirGDT/AirGDT.hpp"
#include "game/controller/GDTController.hpp"
#include "tests/support/ServicesFixture.hpp"

// A run of the outward services on this machine (see ServicesFixture) with the
// ad extension on offer. launch() starts a new run over the same data folder,
// as the next start of the app would.
class OutwardTest : public test_support::ServicesFixture {
protected:
    static constexpr const char* ANDROID = "Android samsung";

    OutwardTest() : ServicesFixture("lt-outward-", &OutwardTest::resetSingletons) {}

    static void resetSingletons() {
        game::GDTController::resetForTests();
        game::AirGDT::resetForTests();
        game::GDTConfig::resetForTests();
        game::LogApp::resetForTests();
    }

    // A new run: fresh services and singletons; the records stay.
    void launch(const std::string& manufacturer = "Desktop Linux", bool withExtension = true) {
        Run run;
        run.appId = appId;
        run.manufacturer = manufacturer;
        if (withExtension) run.extensionId = game::AirGDT::EXTENSION_ID;
        startRun(run);
    }

    // The native side reports an ad event (arrives at the next pump).
    void report(const std::string& level, const std::string& code = "ads") { extension->postStatus(code, level); }

    std::filesystem::path limitsFile() const { return dataDir / "limits.json"; }

    std::string appId = "com.lumo.tavern";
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
