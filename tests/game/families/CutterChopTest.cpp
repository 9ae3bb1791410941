/*
 * Builds a CutterChop from a hand-filled member description and plays it with simulated swipes,
 * from the entry of the first ingredient to the end of the second. Time is run forward between the
 * steps, because the entry and the hints wait for their delays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FamilyViews.hpp"
#include "game/controller/HintController.hpp"
#include "game/ui/families/CutterChop.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace families_test {
namespace {

using Hints = game::HintController;

// CutterChop with the values other dishes give it, on the salad's views.
class CutterChopTest : public test_support::KitchenFixture {
protected:
    CutterChopTest() : KitchenFixture({game::Constant::FOOD_SHALA}) {}
};

// A chopping member without touch filter, without crumbs, whose hint comes
// back for every later ingredient.
TEST_F(CutterChopTest, ChoppingWithoutTouchFilterAndWithAHintForEveryIngredient) {
    auto view = viewOf(h.library(), *scene, "ShaLaStep1");
    ASSERT_TRUE(view);
    game::CutterChopMember m;
    for (const char* name : {"fanQie", "yangCong"}) {
        game::CutterChopMember::Ingredient ing;
        ing.clip = child(*view, name);
        // The home position is read from the clip as placed in the view, before start() is called.
        ing.home = {ing.clip->x(), ing.clip->y()};
        m.ingredients.push_back(ing);
    }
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
    m.look.stopTrailAtEnd = true;
    int done = 0;
    bool complete = false;
    auto chop = game::CutterChop::create(view, m, [&] { ++done; }, [&] { complete = true; });
    chop->start();
    // Covers the entry's delay of 1 s and leaves 600 ms for the movement itself.
    run(1600);
    ASSERT_EQ(chop->state(), game::CutterChop::State::Ready);
    // A second finger's press restarts the swipe, and the first finger's
    // release ends it.
    h.press({560, 500}, 1);
    h.frames(1);
    // With touchFilter off this press counts, so the stroke runs straight down from (940, 140) to
    // (940, 860).
    h.press({940, 140}, 2);
    h.frames(1);
    h.release({940, 860}, 1);
    h.frames(1);
    EXPECT_EQ(chop->cutCount(), 1);
    EXPECT_EQ(chop->cutEffectLayer()->numChildren(), 1) << "the knife slash only";
    // With the cut above these make five strokes, which finish the first ingredient.
    for (double y : {420.0, 580.0, 460.0, 540.0}) swipe({560, y}, {1320, y});
    EXPECT_EQ(done, 1);
    // Just past laterHintDelayMs, 3000, so the hint for the second ingredient has been requested.
    run(3100);
    EXPECT_EQ(chop->state(), game::CutterChop::State::Ready);
    EXPECT_EQ(Hints::getInstance()->pendingCount(Hints::HintKind::Slide), 1u) << "asked again for the next one";
    // Offers up to six strokes and stops swiping once complete is set, so the exact number needed
    // is not fixed here.
    for (double y : {500.0, 420.0, 580.0, 460.0, 540.0, 380.0})
        if (!complete) swipe({560, y}, {1320, y});
    EXPECT_TRUE(complete);
    EXPECT_TRUE(chop->cutParticle()->isStopped());
    chop->destroy();
}

}  // namespace
}  // namespace families_test
