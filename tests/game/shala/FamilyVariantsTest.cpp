/*
 * The chopping, stirring and sauce families are built here straight from hand-filled member
 * structs, without a salad task around them. A case puts a view into the scene, fills the member
 * from the view's children, creates the family, starts it and runs past the entry before touching
 * anything. Results come back through callbacks that write to local variables, and destroy is
 * called at the end of the case while those still exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "ShalaFixture.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/families/CutterChop.hpp"
#include "game/ui/families/SauceChoice.hpp"
#include "game/ui/families/StirCount.hpp"
#include "game/ui/shala/ShaLaTask1.hpp"
#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"

namespace shala_test {
namespace {

using Hints = game::HintController;

// The families with the values other dishes give them, on the salad's views.
class FamilyVariantsTest : public ShalaFixture {
protected:
    // The view goes into the scene as well as back to the caller, since the fingers press at stage
    // coordinates.
    std::shared_ptr<engine::MovieClip> viewOf(const char* symbol) {
        auto view = h.library().createClip(symbol);
        scene->addChild(view);
        return view;
    }
};

// A chopping member without touch filter, without crumbs, whose hint comes
// back for every later ingredient.
TEST_F(FamilyVariantsTest, ChoppingWithoutTouchFilterAndWithAHintForEveryIngredient) {
    auto view = viewOf("ShaLaStep1");
    game::CutterChopMember m;
    for (const char* name : {"fanQie", "yangCong"}) {
        game::CutterChopMember::Ingredient ing;
        ing.clip = std::dynamic_pointer_cast<engine::MovieClip>(view->getChildByName(name));
        // The home is read from the clip before the family is created, while the clip still lies
        // where the view placed it and not at the start of its entry.
        ing.home = {ing.clip->x(), ing.clip->y()};
        m.ingredients.push_back(ing);
    }
    // The ingredient starts 1900 to the side, fully opaque, and waits a second before it moves.
    // The 1600 ms run below spans the delay and the slide.
    m.firstEntry.dx = 1900;
    m.firstEntry.fromAlpha = 1;
    m.firstEntry.delaySec = 1;
    m.hint.enabled = true;
    m.hint.from = engine::Point{714, 548};
    m.hint.to = {1104, 548};
    m.hint.delayMs = 1000;
    m.hint.owner = "mushroom1";
    m.laterHintDelayMs = 3000;
    m.touchFilter = false;
    m.stopTrailAtEnd = true;
    int done = 0;
    bool complete = false;
    // The first callback counts finished ingredients and the second reports the end of them all,
    // so after the first ingredient done is 1 and complete is still false.
    auto chop = game::CutterChop::create(view, m, [&] { ++done; }, [&] { complete = true; });
    chop->start();
    run(1600);
    ASSERT_EQ(chop->state(), game::CutterChop::State::Ready);
    // A second finger's press restarts the swipe, and the first finger's
    // release ends it.
    h.press({560, 500}, 1);
    h.frames(1);
    h.press({940, 140}, 2);
    h.frames(1);
    // The swipe began anew at the second finger's (940, 140), and this release ends it at (940,
    // 860). That makes one vertical line down the middle, not one from the first finger's press.
    h.release({940, 860}, 1);
    h.frames(1);
    EXPECT_EQ(chop->cutCount(), 1);
    EXPECT_EQ(chop->cutEffectLayer()->numChildren(), 1) << "the knife slash only";
    // The vertical cut left two halves, so a row can split both at once. Swipes left over once the
    // ingredient is finished must not report it a second time.
    for (double y : {420.0, 580.0, 460.0, 540.0}) swipe({560, y}, {1320, y});
    EXPECT_EQ(done, 1);
    run(3100);
    EXPECT_EQ(chop->state(), game::CutterChop::State::Ready);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 1u) << "asked again for the next one";
    // Rows are swiped only until the end is reported, as how many are needed depends on the pieces
    // each one crosses.
    for (double y : {500.0, 420.0, 580.0, 460.0, 540.0, 380.0})
        if (!complete) swipe({560, y}, {1320, y});
    EXPECT_TRUE(complete);
    EXPECT_TRUE(chop->cutParticle()->isStopped());
    chop->destroy();
}

// A turning stir of two phases with strict thresholds, fading and follower layers.
TEST_F(FamilyVariantsTest, StirringInTwoPhasesTurnsTheContentTheShortWay) {
    auto view = viewOf("ShaLaStep2");
    // The same object is kept in two forms: as the thing to be turned, and as a container in which
    // the layers are looked up.
    auto content = view->getChildByName("productView");
    auto* pv = dynamic_cast<engine::DisplayObjectContainer*>(content.get());
    auto spatula = std::dynamic_pointer_cast<engine::MovieClip>(view->getChildByName("chanZi"));
    game::StirCountMember m;
    m.tool = spatula;
    m.hitMc = spatula->getChildByName("hitMc");
    m.content = content;
    m.turns = true;
    m.home = {spatula->x(), spatula->y(), 0};
    game::StirCountMember::Phase first;
    first.resultLayer = pv->getChildByName("salt");
    first.fadingLayers = {pv->getChildByName("shengCai")};
    first.followerLayers = {pv->getChildByName("fanQie")};
    // Each counted move raises the result and follower layers by 0.25 and lowers the fading ones
    // by as much. With a strict threshold of 0.5 the second move only reaches it, and the third,
    // at 0.75, ends the phase.
    first.step = 0.25;
    first.threshold = 0.5;
    first.strict = true;
    // Step, threshold and strictness carry over by the copy, so only the layers have to be
    // replaced or emptied.
    game::StirCountMember::Phase second = first;
    second.resultLayer = pv->getChildByName("ganLanYou");
    second.fadingLayers.clear();
    second.followerLayers.clear();
    m.phases = {first, second};
    bool complete = false;
    auto stir = game::StirCount::create(view, m, {}, [&] { complete = true; });
    stir->begin();
    run(600);
    ASSERT_TRUE(stir->isListening());
    // Around the content's origin (960, 620), crossing the line left of it.
    h.press({900, 640}, 1);
    h.move({900, 600}, 1);
    EXPECT_NEAR(first.resultLayer->alpha(), 0.25, 1e-9);
    EXPECT_NEAR(first.fadingLayers[0]->alpha(), 0.75, 1e-9);
    EXPECT_NEAR(first.followerLayers[0]->alpha(), 0.25, 1e-9);
    // From the origin the finger goes from (-60, 20) to (-60, -20), that is from 161.57 to -161.57
    // degrees. The plain difference is -323.13; taken the short way it is 36.87, twice atan2(20,
    // 60).
    const double expected = 2 * std::atan2(20, 60) * 180 / std::numbers::pi;
    EXPECT_NEAR(content->rotation(), expected, 1e-6) << "a small turn, not nearly a whole one";
    h.move({900, 640}, 1);
    EXPECT_EQ(stir->phase(), 0) << "0.5 is not past the strict threshold";
    h.move({900, 600}, 1);
    EXPECT_EQ(stir->phase(), 1);
    // Three moves again take the second phase to 0.75. The x shifts by one so that no two of them
    // are the same point.
    for (int i = 0; i < 3; ++i) h.move({900.0 + i, 640}, 1);
    EXPECT_TRUE(complete);
    EXPECT_FALSE(spatula->visible());
    stir->destroy();
}

// A sauce member that returns the pourer to its tool at a turned rotation
// and logs every pick.
TEST_F(FamilyVariantsTest, SaucePourerReturnsToItsToolAndEachPickIsLogged) {
    auto view = viewOf("ShaLaStep3");
    game::SauceChoiceMember m;
    m.dish = view->getChildByName("bowl");
    m.sauceLayer = std::dynamic_pointer_cast<engine::MovieClip>(
        dynamic_cast<engine::DisplayObjectContainer&>(*m.dish).getChildByName("jiang"));
    m.pourer = std::dynamic_pointer_cast<engine::MovieClip>(view->getChildByName("bottle"));
    m.tools = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(view->getChildByName("tools"));
    m.btnDone = view->getChildByName("btnDone");
    int written = 0;
    // The choice is handed to a callback, so the family writes to this local and needs no dish's
    // own data.
    m.writeChoice = [&](int n) { written = n; };
    m.toolsDx = -800;
    // The pick's 87.8 differs slightly from the 88 used for carrying and returning, which lets the
    // checks tell which of them was applied.
    m.pickRotation = 87.8;
    m.carryRotation = 88;
    m.returnToTool = true;
    m.returnSec = 0.5;
    m.returnRotation = 88;
    // Labels follow the order of the tools, counted from 1, so picking tool 2 logs the second one.
    m.pickLabels = {"选择黑椒酱", "选择辣椒酱", "选择芥末酱"};
    auto sauce = game::SauceChoice::create(view, m);
    sauce->begin();
    run(2600);
    h.press({1640, 540}, 1);
    EXPECT_EQ(written, 2);
    EXPECT_DOUBLE_EQ(m.pourer->rotation(), 87.8);
    EXPECT_EQ(logs().back(), "选择辣椒酱");
    // Released well away from the tool, so the pourer has to travel back. The flight takes 0.5 s,
    // and the 600 ms run outlasts it.
    h.move({1500, 300}, 1);
    h.frames(2);
    h.release({1500, 300}, 1);
    run(600);
    EXPECT_NEAR(m.pourer->x(), 1640, 1e-6);
    EXPECT_NEAR(m.pourer->y(), 540, 1e-6);
    EXPECT_NEAR(m.pourer->rotation(), 88, 1e-6);
    EXPECT_TRUE(sauce->toolsEnabled());
    sauce->destroy();
}

}  // namespace
}  // namespace shala_test
