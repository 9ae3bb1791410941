/*
 * Builds the eating scene, the two overlays and the hall's recipe list from the game's source
 * assets and checks that the art supplies the child names, classes and frame labels looked up
 * here. The harness loads the library, the set-up binds the classes to it, and only then does a
 * test create its pieces. A child renamed in the art or a class left unbound shows up as a failed
 * lookup or cast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DormantFixture.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/LogApp.hpp"
#include "game/MainApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/clips/AnimalClip.hpp"
#include "game/clips/areusure_1505.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/Eat.hpp"
#include "game/ui/Hall.hpp"
#include "game/ui/SelectReceip.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/vo/GameData.hpp"

namespace dormant_test {
namespace {

// The game's whole clip library with every class bound by the application
// root's binding: the dormant pieces made from the real art and clips.
class DormantAssets : public ::testing::Test {
protected:
    // Static because it is called to initialise the member `h`, before SetUp and while the fixture
    // is still being constructed.
    static engine::testing::Harness::Options options() {
        engine::testing::Harness::Options o;
        o.assets = engine::testing::Harness::sourceAssets();
        o.gameServices = true;
        return o;
    }
    // The singletons are cleared before anything is bound or created, so nothing from an earlier
    // test reaches the new pieces. Classes must be bound before a clip is made, or the clip would
    // not get its game type.
    void SetUp() override {
        resetDormantState();
        game::MainApp::bindClasses(h.library());  // the dormant pieces' classes included
        game::MouseTouch::init("Linux 6.1 armv8", true, &h.stage());
        auto& s = game::ScreenSolution::getInstance();
        s.init(1920, 1080);
        s.update(1920, 1080);
        h.frames(1);
    }
    void TearDown() override { resetDormantState(); }

    engine::testing::Harness h{options()};
};

TEST_F(DormantAssets, EatingSceneRunsOnTheRealCustomerClips) {
    auto eat = game::Eat::create();
    ASSERT_TRUE(eat);
    auto customer = eat->getChild<engine::MovieClip>("customer");
    ASSERT_TRUE(customer);
    // The customer clip has one frame per kind, numbered from 1. Stopping on each in turn proves
    // that all five hold an AnimalClip as their lowest child.
    for (int kind = 1; kind <= 5; ++kind) {
        customer->gotoAndStop(kind);
        EXPECT_TRUE(std::dynamic_pointer_cast<game::AnimalClip>(customer->getChildAt(0))) << "kind " << kind;
    }
    h.stage().addChild(eat);
    int events = 0;
    eat->addEventListener(game::Eat::EAT_EVENT, [&events](engine::Event&) { ++events; });
    // The customer and the dish are chosen through shared game state, so they are set before
    // `start`. This combination ends in the angry exit asserted below.
    game::GameData::customerIdx = 2;
    game::GameData::foodIdx = 5;
    game::GameData::hasLaJiao = true;
    eat->start();
    // The limit is 1440 frames, a minute at 24 frames a second, so a scene that never reports
    // fails the test and does not hang it.
    ASSERT_TRUE(h.runUntil([&] { return events > 0; }, 24 * 60));
    EXPECT_EQ(eat->animal()->currentLabel(), "leaveAngry");
    // Five more seconds, to show that the finished scene does not report a second time.
    h.frames(24 * 5);
    EXPECT_EQ(events, 1);
}

TEST_F(DormantAssets, OverlaysAreMadeFromTheirClips) {
    auto confirm = game::AbortConfirm::getInstance();
    auto content = confirm->getChild<engine::DisplayObjectContainer>("content");
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->getChildByName("btnYes"));
    EXPECT_TRUE(content->getChildByName("btnNo"));
    // Asking for the class as well as the name checks the binding, where the two buttons above are
    // checked by name alone.
    EXPECT_TRUE(content->getChild<game::areusure_1505>("question"));
    auto overlay = game::Collections::getInstance();
    EXPECT_EQ(overlay->symbolName(), game::Collections::SYMBOL);
    // Fetching the instances must not show them: both overlays start hidden.
    EXPECT_FALSE(confirm->visible());
    EXPECT_FALSE(overlay->visible());
}

TEST_F(DormantAssets, HallHoldsTheTestListHiddenAndBuilt) {
    auto hall = h.library().create<game::Hall>(game::Hall::SYMBOL);
    ASSERT_TRUE(hall);
    auto list = hall->getChild<game::SelectReceip>("selectReceip");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->visible());
    auto items = list->getChild<engine::DisplayObjectContainer>("list");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->numChildren(), 10);
    // The items lie in reverse: child 0 stands on frame 10 and child 9 on frame 1.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(std::dynamic_pointer_cast<engine::MovieClip>(items->getChildAt(k))->currentFrame(), 10 - k);
}

}  // namespace
}  // namespace dormant_test
