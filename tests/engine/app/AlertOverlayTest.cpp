/*
 * Checks the modal alert box that is drawn on the stage, using synthetic mouse presses. The
 * fixture covers the stage with one sprite that counts the input reaching it and gives the overlay
 * to the alert service, which shows each alert through it. A button tap closes the box at once,
 * but its answer travels through the main queue, so a test drains the queue before it reads the
 * answers.
 */
#include "engine/app/AlertOverlay.hpp"

#include <gtest/gtest.h>

#include "engine/events/PointerEvent.hpp"

using namespace engine;
using engine::system::Alert;
using engine::system::AlertAnswer;
using engine::system::AlertService;
using engine::system::MainQueue;

namespace {

// Members are built in the order declared: the overlay needs the stage, and the alert service
// needs both the queue and the overlay.
struct AlertOverlayTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
    std::shared_ptr<AlertOverlay> overlay = std::make_shared<AlertOverlay>(stage);
    MainQueue queue;
    AlertService alerts{queue, overlay};
    std::shared_ptr<Sprite> game = std::make_shared<Sprite>();
    int gameHeard = 0, stageHeard = 0;
    std::vector<AlertAnswer> answers;

    void SetUp() override {
        game->graphics().beginFill(0x00FF00);
        game->graphics().drawRect(0, 0, 1920, 1080);
        game->graphics().endFill();
        stage->addChild(game);
        // One tap that gets through counts three times here: down, up and click.
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
            game->addEventListener(type, [this](Event&) { ++gameHeard; });
        stage->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { ++stageHeard; });
    }
    void showQuit() {
        alerts.show(Alert{"退出?", "你确定要退出游戏吗？", "是的", "不"}, [this](AlertAnswer a) { answers.push_back(a); });
    }
    void tap(Point p) {
        stage->mouseDown(p);
        stage->mouseUp(p);
    }
    // The button's bounds are read in stage coordinates at the time of the call, so the point
    // stays right after a resize has moved the box.
    Point centreOf(const char* button) {
        auto b = overlay->view()->getChild<Sprite>("alertBox")->getChild<Sprite>(button);
        Rect r = b->getBounds(stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

}  // namespace

TEST_F(AlertOverlayTest, BlocksInputBelowAndAnswersTheButtonTappedBetweenFrames) {
    showQuit();
    ASSERT_TRUE(overlay->view());
    EXPECT_EQ(overlay->view()->getChild<Sprite>("alertBox")->getChild<TextField>("alertTitle")->text(), "退出?");
    tap({20, 20});  // on the backdrop, over the game
    tap({960, 540});
    EXPECT_EQ(gameHeard, 0);
    EXPECT_EQ(stageHeard, 0) << "stage listeners hear nothing either";

    tap(centreOf("alertButton2"));
    EXPECT_FALSE(overlay->view()) << "closed at once";
    EXPECT_TRUE(answers.empty()) << "answered between frames";
    queue.drain();
    EXPECT_EQ(answers, std::vector<AlertAnswer>{AlertAnswer::Second});

    tap({20, 20});
    // The count was still 0 while the alert was up, so 3 is exactly this one tap.
    EXPECT_EQ(gameHeard, 3) << "input reaches the game again";
}

TEST_F(AlertOverlayTest, FirstButtonDismissAndResize) {
    showQuit();
    stage->setSize(1280, 960);
    EXPECT_EQ(stage->hitTarget({1270, 950}), overlay->view()) << "the backdrop follows the stage size";
    tap(centreOf("alertButton1"));
    queue.drain();
    showQuit();
    // Something added above after it showed is put below it again.
    auto hud = std::make_shared<Sprite>();
    stage->addChild(hud);
    overlay->keepOnTop();
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), overlay->view());
    // The first call closes the box and queues Dismissed. The second finds nothing open, returns
    // false and adds no further answer, as the list below shows.
    EXPECT_TRUE(overlay->dismiss());
    EXPECT_FALSE(overlay->dismiss());
    queue.drain();
    EXPECT_EQ(answers, (std::vector<AlertAnswer>{AlertAnswer::First, AlertAnswer::Dismissed}));
}
