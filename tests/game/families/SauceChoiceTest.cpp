#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FamilyViews.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/families/SauceChoice.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

// SauceChoice with the values other dishes give it, on their own views: the
// cod's values on the steak's sauce view, and a salad variant.
class SauceChoiceOnSteakViewTest : public test_support::KitchenFixture {
protected:
    SauceChoiceOnSteakViewTest() : KitchenFixture({game::Constant::FOOD_BEAF}) {}
};
class SauceChoiceOnSaladViewTest : public test_support::KitchenFixture {
protected:
    SauceChoiceOnSaladViewTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
};

// A sauce member on a sauce step's view: its dish (holding the sauce layer),
// its pourer, its row of tools and its Done, by their names.
game::SauceChoiceMember sauceRowOn(const engine::MovieClip& view, const char* dish, const char* layer,
                                   const char* pourer) {
    game::SauceChoiceMember m;
    m.dish = view.getChildByName(dish);
    m.sauceLayer = child(dynamic_cast<engine::DisplayObjectContainer&>(*m.dish), layer);
    m.pourer = child(view, pourer);
    m.tools = child<engine::DisplayObjectContainer>(view, "tools");
    m.btnDone = view.getChildByName("btnDone");
    return m;
}

// A sauce row whose dish and tools fade in as they come (the dish at once,
// the tools after 1 s) and whose tools leave at Done at an even pace.
TEST_F(SauceChoiceOnSteakViewTest, SauceChoiceFadesItsIntroInAndLeavesLinearly) {
    auto view = viewOf(h.library(), *scene, "BeafStep3");
    ASSERT_TRUE(view);
    auto m = sauceRowOn(*view, "plante", "jiangliao", "dao");
    m.intro.toolsDx = -1000;
    m.intro.toolsDelaySec = 1;
    m.intro.dishDy = 1000;
    m.intro.dishDelaySec = 0;
    m.intro.fromAlpha = 0;
    m.done.exitDx = -1000;
    m.done.exitSec = 0.2;
    m.done.exitEase = engine::tween::Ease::linear();
    const double toolsX = m.tools->x(), dishY = m.dish->y();
    m.tools->setVisible(false);

    auto sauce = game::SauceChoice::create(view, m);
    sauce->begin();
    EXPECT_TRUE(m.tools->visible()) << "the hidden row shows as it starts its way in";
    EXPECT_DOUBLE_EQ(m.tools->alpha(), 0);
    EXPECT_DOUBLE_EQ(m.dish->alpha(), 0);
    EXPECT_DOUBLE_EQ(m.dish->y(), dishY + 1000);
    run(300);
    EXPECT_GT(m.dish->alpha(), 0) << "the dish comes without a delay";
    EXPECT_DOUBLE_EQ(m.tools->alpha(), 0) << "the row waits its second";
    run(1300);
    EXPECT_DOUBLE_EQ(m.dish->alpha(), 1);
    EXPECT_DOUBLE_EQ(m.dish->y(), dishY);
    EXPECT_DOUBLE_EQ(m.tools->alpha(), 1);
    EXPECT_DOUBLE_EQ(m.tools->x(), toolsX);
    ASSERT_TRUE(sauce->toolsEnabled());

    tap(stagePos(*m.tools->getChildByName("t2")));  // sauce 2
    run(600);
    tap(stagePos(*m.btnDone));
    ASSERT_TRUE(sauce->isDone());
    // Two frames of the way out cover the same distance: an even pace.
    std::vector<double> xs;
    for (int i = 0; i < 3; ++i) {
        h.frames(1);
        xs.push_back(m.tools->x());
    }
    ASSERT_GT(xs[2], toolsX - 1000) << "still on its way";
    EXPECT_LT(xs[1], xs[0]);
    EXPECT_NEAR(xs[0] - xs[1], xs[1] - xs[2], 1e-6) << "linear, not eased out";
    run(300);
    EXPECT_DOUBLE_EQ(m.tools->x(), toolsX - 1000);
    EXPECT_DOUBLE_EQ(m.tools->alpha(), 0);
    sauce->destroy();
}

// A sauce member that returns the pourer to its tool at a turned rotation
// and logs every pick.
TEST_F(SauceChoiceOnSaladViewTest, SaucePourerReturnsToItsToolAndEachPickIsLogged) {
    auto view = viewOf(h.library(), *scene, "ShaLaStep3");
    ASSERT_TRUE(view);
    auto m = sauceRowOn(*view, "bowl", "jiang", "bottle");
    int written = 0;
    m.choice.write = [&](int n) { written = n; };
    m.intro.toolsDx = -800;
    m.pour.pickRotation = 87.8;
    m.pour.carryRotation = 88;
    m.release.toTool = true;
    m.release.sec = 0.5;
    m.release.rotation = 88;
    m.labels.picks = {"选择黑椒酱", "选择辣椒酱", "选择芥末酱"};
    auto sauce = game::SauceChoice::create(view, m);
    sauce->begin();
    run(2600);
    const engine::Point chili = stagePos(*m.tools->getChildByName("t2"));
    h.press(chili, 1);
    EXPECT_EQ(written, 2);
    EXPECT_DOUBLE_EQ(m.pourer->rotation(), 87.8);
    EXPECT_EQ(logs().back(), "选择辣椒酱");
    h.move({1500, 300}, 1);
    h.frames(2);
    h.release({1500, 300}, 1);
    run(600);
    EXPECT_NEAR(m.pourer->x(), chili.x, 1e-6);
    EXPECT_NEAR(m.pourer->y(), chili.y, 1e-6);
    EXPECT_NEAR(m.pourer->rotation(), 88, 1e-6);
    EXPECT_TRUE(sauce->toolsEnabled());
    sauce->destroy();
}

}  // namespace
}  // namespace families_test
