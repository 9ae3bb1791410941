// The no-argument start-up calls read the installed system services: the
// density for the drag offset, the OS and touch support for pointer naming,
// the language and the record folder for the game state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Engine.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"
#include "engine/system/SystemServices.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ReceipController.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/vo/GameData.hpp"

namespace {

namespace fs = std::filesystem;
using engine::system::SystemServices;

class InstalledServices : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name is fixed, so a folder left by an earlier run is removed first; otherwise
        // an old receip_index_data.json could satisfy the last check of the test.
        dir = fs::temp_directory_path() / "lt-core-installed-services";
        fs::remove_all(dir);
        engine::system::SystemOptions options;
        options.dataDir = dir;
        services = std::make_shared<SystemServices>(clock, queue, engine::system::AppDescriptor{}, options);
        // The call hands back the services installed before, and TearDown puts those back so later
        // tests don't see this fixture's options.
        previous = SystemServices::install(services);
    }
    void TearDown() override {
        SystemServices::install(previous);
        game::GameData::resetForTests();
        game::MouseTouch::resetForTests();
        game::ScreenSolution::resetForTests();
        fs::remove_all(dir);
    }

    // Members are destroyed in reverse order, so the clock and the queue outlive this fixture's
    // pointer to the services built on them.
    engine::system::ManualClock clock;
    engine::system::MainQueue queue;
    fs::path dir;
    std::shared_ptr<SystemServices> services;
    std::shared_ptr<SystemServices> previous;
};

TEST_F(InstalledServices, StartUpReadsThem) {
    // Taken by reference, so the values below land in the installed services, and they must be set
    // before the init calls that read them.
    auto& caps = services->capabilities();
    caps.screenDpi = 326;
    caps.language = "zh-TW";
    caps.os = "Linux 4.19 armv8";
    caps.touchscreen = true;
    caps.manufacturer = "Android Linux";

    auto& screen = game::ScreenSolution::getInstance();
    screen.init(1920, 1080);
    screen.update(1920, 1080);
    EXPECT_NEAR(screen.dragYOffset, -105.83, 0.005);

    engine::Engine eng(std::make_shared<engine::system::ManualClock>());
    game::MouseTouch::init();
    EXPECT_TRUE(game::MouseTouch::touchMode());
    EXPECT_EQ(eng.stage().inputMode(), engine::InputMode::Touch);

    game::GameData::init();
    // The language code 3 comes from the "zh-TW" set above.
    EXPECT_EQ(game::GameData::lang, 3);
    EXPECT_TRUE(game::GameData::isAndroid());
    EXPECT_EQ(game::ReceipController::getInstance().list().size(), 10u);
    // The record file appears under the temporary folder, which shows that init took its location
    // from the installed options.
    EXPECT_TRUE(fs::exists(dir / "receip_index_data.json"));
}

}  // namespace
