/*
 * Checks the two overlays that lie hidden over the game, a yes/no confirmation and a collections
 * view. Each fixture puts a tap-counting sprite on the stage first and the overlay above it, so
 * the count tells whether a tap was taken by the overlay or went through. The confirmation tests
 * also cover its one-time layout and the answer passed to the asker; the collections tests cover
 * the list built on each show(). Both overlays are shared instances, which the base fixture resets
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DormantFixture.hpp"
#include "game/vo/GameData.hpp"

namespace dormant_test {
namespace {

using game::AbortConfirm;
using game::Collections;

// Receives the confirmation's answer.
struct Asker {
    // Every answer received, so that a doubled call shows as well as a wrong one.
    std::vector<bool> answers;
    void onAnswer(bool yes) { answers.push_back(yes); }
};

// The confirmation on the stage above a catcher of taps, on a 1280 x 720 screen.
class AbortConfirmFixture : public DormantFixture {
protected:
    // The order matters: the screen size is set before the overlay joins the stage, because its
    // first arrival fixes the layout, and the catcher is added before it so as to lie beneath.
    void SetUp() override {
        DormantFixture::SetUp();
        screen(1280, 720);
        under = catcher(tapsUnder);
        confirm = AbortConfirm::getInstance();
        ASSERT_TRUE(confirm);
        h.stage().addChild(confirm);
        asker = std::make_shared<Asker>();
    }

    // Measures the button where it stands now, so the point follows the content's scale and
    // position. It works while the overlay is hidden too, which the tests use to tap where a
    // button would be.
    engine::Point buttonPoint(const char* name) {
        return stagePoint(*confirm->getChild<engine::DisplayObjectContainer>("content")->getChildByName(name));
    }

    // The catcher's listener holds a reference to this count and raises it for each tap that gets
    // through.
    int tapsUnder = 0;
    std::shared_ptr<engine::Sprite> under;
    std::shared_ptr<AbortConfirm> confirm;
    std::shared_ptr<Asker> asker;
};

TEST_F(AbortConfirmFixture, HiddenItTakesNoTaps) {
    EXPECT_EQ(AbortConfirm::getInstance(), confirm) << "one instance for the run";
    EXPECT_FALSE(confirm->visible());
    h.tap(buttonPoint("btnYes"));
    h.tap(buttonPoint("btnNo"));
    EXPECT_EQ(tapsUnder, 2) << "the taps went through to what lies below";
}

TEST_F(AbortConfirmFixture, FirstArrivalDrawsTheBackdropAndCentresTheContent) {
    auto content = confirm->getChild<engine::DisplayObjectContainer>("content");
    ASSERT_TRUE(confirm->backdrop());
    // The backdrop must come before the content in the child order, or it would cover the buttons.
    EXPECT_EQ(confirm->getChildIndex(confirm->backdrop().get()) + 1, confirm->getChildIndex(content.get()))
        << "the backdrop lies just beneath the content";
    const auto& items = confirm->backdrop()->graphics().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fill.color, AbortConfirm::BACKDROP_COLOR);
    EXPECT_DOUBLE_EQ(items[0].fill.alpha, AbortConfirm::BACKDROP_ALPHA);
    const engine::Rect r = confirm->backdrop()->getBounds(&h.stage());
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.y, 0);
    EXPECT_DOUBLE_EQ(r.width, 1280);
    EXPECT_DOUBLE_EQ(r.height, 720);
    // The 1920 x 1080 design shrinks to 1280 x 720 by the same factor on both axes, 2/3, and the
    // content's origin goes to the middle of the screen, 640 and 360.
    EXPECT_DOUBLE_EQ(content->scaleX(), 720.0 / 1080);
    EXPECT_DOUBLE_EQ(content->x(), 640);
    EXPECT_DOUBLE_EQ(content->y(), 360);

    // A resize, or leaving and coming back (Home, then a new game), keeps the
    // first layout and the one backdrop.
    screen(1920, 1080);
    confirm->removeFromParent();
    h.stage().addChild(confirm);
    // The content and one backdrop; a second arrival that drew again would make three children.
    EXPECT_EQ(confirm->numChildren(), 2);
    EXPECT_DOUBLE_EQ(confirm->backdrop()->getBounds(&h.stage()).width, 1280);
    EXPECT_DOUBLE_EQ(content->scaleX(), 720.0 / 1080);
    EXPECT_DOUBLE_EQ(content->x(), 640);
}

struct AnswerCase {
    const char* button;
    bool yes;
};

class AbortConfirmAnswers : public AbortConfirmFixture, public ::testing::WithParamInterface<AnswerCase> {};

// Runs once per button, through a real tap at the button's place on the stage.
TEST_P(AbortConfirmAnswers, ATapHidesTheOverlayAndAnswersOnce) {
    confirm->show(&Asker::onAnswer, asker);
    EXPECT_TRUE(confirm->visible());
    h.tap(buttonPoint(GetParam().button));
    EXPECT_FALSE(confirm->visible());
    EXPECT_EQ(asker->answers, std::vector<bool>{GetParam().yes});
    // The tap that answers must stop at the overlay and not also act on the game below.
    EXPECT_EQ(tapsUnder, 0);
    // Hidden again, a second tap reaches what lies below.
    h.tap(buttonPoint(GetParam().button));
    EXPECT_EQ(asker->answers.size(), 1u);
    EXPECT_EQ(tapsUnder, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AbortConfirmAnswers,
                         ::testing::Values(AnswerCase{"btnYes", true}, AnswerCase{"btnNo", false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(AbortConfirmFixture, ShownTheBackdropSwallowsTapsBesideTheButtons) {
    confirm->show(&Asker::onAnswer, asker);
    // A corner far from the centred buttons, where just the backdrop can take the tap.
    h.tap({20, 20});
    EXPECT_TRUE(confirm->visible());
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_EQ(tapsUnder, 0);
}

TEST_F(AbortConfirmFixture, AnAskerThatIsGoneIsNotCalled) {
    confirm->show(&Asker::onAnswer, asker);
    // Drops the fixture's reference before the tap. The overlay must still close without trouble;
    // no answer can be checked, as no asker is left to read.
    asker.reset();
    h.tap(buttonPoint("btnYes"));
    EXPECT_FALSE(confirm->visible());
}

TEST_F(AbortConfirmFixture, ResetForTestsGivesAFreshHiddenInstance) {
    confirm->show(&Asker::onAnswer, asker);
    AbortConfirm::resetForTests();
    EXPECT_FALSE(confirm->parent());
    auto fresh = AbortConfirm::getInstance();
    // The fixture still holds the old instance, so the new one cannot have been given the same
    // address and the comparison is meaningful.
    EXPECT_NE(fresh, confirm);
    EXPECT_FALSE(fresh->visible());
}

class CollectionsFixture : public DormantFixture {
protected:
    void SetUp() override {
        DormantFixture::SetUp();
        under = catcher(tapsUnder);
        overlay = Collections::getInstance();
        ASSERT_TRUE(overlay);
        h.stage().addChild(overlay);
    }
    int tapsUnder = 0;
    std::shared_ptr<engine::Sprite> under;
    std::shared_ptr<Collections> overlay;
};

// Unlike the confirmation, this overlay keeps its position and scale whatever the screen size, and
// its list stays empty until the first show().
TEST_F(CollectionsFixture, HiddenItTakesNoTapsAndResizesChangeNothing) {
    EXPECT_EQ(Collections::getInstance(), overlay);
    EXPECT_FALSE(overlay->visible());
    h.tap({960, 540});
    EXPECT_EQ(tapsUnder, 1);
    screen(1024, 768);
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
    EXPECT_DOUBLE_EQ(overlay->scaleX(), 1);
    EXPECT_TRUE(overlay->dataArr().empty());
}

TEST_F(CollectionsFixture, ShowListsCollectedThenUncollectedPlusTen) {
    game::GameData::init();
    overlay->show();
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->pageId(), 1);
    // Nothing is collected after init(), so every entry is an uncollected id plus ten. They keep
    // the order of their list and are not sorted: 14 comes after 18.
    EXPECT_EQ(overlay->dataArr(), (std::vector<int>{11, 12, 13, 15, 16, 17, 18, 14, 19, 20}));
    h.tap({960, 540});
    EXPECT_EQ(tapsUnder, 0) << "shown, the overlay lies over the game";

    game::GameData::gotRecipes = {2, 7};
    game::GameData::ungotRecipes = {1, 3};
    // A second show() builds the list anew instead of adding to it: 2 and 7 as they are, then 1
    // and 3 as 11 and 13.
    overlay->show();
    EXPECT_EQ(overlay->dataArr(), (std::vector<int>{2, 7, 11, 13}));
}

}  // namespace
}  // namespace dormant_test
