#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../beaf/BeafFixture.hpp"
#include "engine/tween/Ease.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace xueyu_test {
namespace {

// The families with the cod's values, where they go beyond the first dishes'.
class FamilyVariantsTest : public beaf_test::BeafFixture {
protected:
    std::shared_ptr<engine::MovieClip> viewOf(const char* symbol) {
        auto view = h.library().createClip(symbol);
        scene->addChild(view);
        return view;
    }
    template <class T = engine::MovieClip>
    static std::shared_ptr<T> child(const std::shared_ptr<engine::MovieClip>& view, const char* name) {
        return std::dynamic_pointer_cast<T>(view->getChildByName(name));
    }
};

// A sauce row whose dish and tools fade in as they come (the dish at once,
// the tools after 1 s) and whose tools leave at Done at an even pace.
TEST_F(FamilyVariantsTest, SauceChoiceFadesItsIntroInAndLeavesLinearly) {
    auto view = viewOf("BeafStep3");
    game::SauceChoiceMember m;
    m.dish = view->getChildByName("plante");
    m.sauceLayer = std::dynamic_pointer_cast<engine::MovieClip>(
        dynamic_cast<engine::DisplayObjectContainer&>(*m.dish).getChildByName("jiangliao"));
    m.pourer = child(view, "dao");
    m.tools = child<engine::DisplayObjectContainer>(view, "tools");
    m.btnDone = view->getChildByName("btnDone");
    m.toolsDx = -1000;
    m.toolsDelaySec = 1;
    m.dishDy = 1000;
    m.dishDelaySec = 0;
    m.introFromAlpha = 0;
    m.exitDx = -1000;
    m.exitSec = 0.2;
    m.exitEase = engine::tween::Ease::linear();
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

    tap({240, 540});  // sauce 2
    run(600);
    tap({1700, 900});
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

}  // namespace
}  // namespace xueyu_test
