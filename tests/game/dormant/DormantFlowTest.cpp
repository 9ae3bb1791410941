// The game as a child plays it, customer after customer: none of the dormant
// pieces shows or speaks, and the hidden ones never stand in a tap's way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "../flow/FlowFixture.hpp"
#include "game/ui/Eat.hpp"
#include "game/ui/SelectReceip.hpp"
#include "game/ui/SkipBtn.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"
#include "game/vo/GameData.hpp"

namespace {

using flow_test::DishProbe;
using flow_test::GameRun;

// Watches the display tree on every frame for the dormant pieces.
struct DormantWatch {
    int shown = 0;         // frames on which a hidden piece was visible
    int eatInDisplay = 0;  // frames on which an eating scene was in the display
    int confirmSeen = 0, collectionsSeen = 0, skipSeen = 0;  // frames on which each piece was in the display
    int skips = 0;
    int selections = 0;
    std::set<const engine::DisplayObject*> listened;

    void look(engine::DisplayObject& o, bool visibleSoFar) {
        const bool visible = visibleSoFar && o.visible();
        const bool dormant = dynamic_cast<game::AbortConfirm*>(&o) || dynamic_cast<game::Collections*>(&o) ||
                             dynamic_cast<game::SelectReceip*>(&o) || dynamic_cast<game::SkipBtn*>(&o);
        if (dormant && visible) ++shown;
        if (dynamic_cast<game::SkipBtn*>(&o)) ++skipSeen;
        if (dynamic_cast<game::AbortConfirm*>(&o)) ++confirmSeen;
        if (dynamic_cast<game::Collections*>(&o)) ++collectionsSeen;
        if (dynamic_cast<game::Eat*>(&o)) ++eatInDisplay;
        if (auto* list = dynamic_cast<game::SelectReceip*>(&o); list && listened.insert(list).second)
            list->addEventListener(game::SelectReceip::RECEIP_SELECTED, [this](engine::Event&) { ++selections; });
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) look(*child, visible);
    }
};

// Serves the cooked dish and collects the money; the next customer then waits
// at the door.
bool serveAndCollect(GameRun& g) {
    auto money = g.hall()->getChild<engine::MovieClip>("moneyView");
    if (!g.until([&] { return money->visible() && money->scaleX() > 0.9; }, 60)) return false;
    g.h.tap("root/container/game/view/hall/moneyView");
    return g.until([&] { return g.door()->currentFrame() == 2 && !g.game()->inTransition(); }, 60);
}

TEST(DormantFlow, ThreeCustomersNeverOpenTheDormantPieces) {
    GameRun g;
    DormantWatch watch;
    int eatEvents = 0;
    std::shared_ptr<game::Eat> eat;
    g.h.stage().addEventListener(game::SkipBtn::SKIP, [&watch](engine::Event&) { ++watch.skips; });
    auto hook = g.h.engine().addFrameHook([&](double) {
        watch.look(g.h.stage(), true);
        if (!eat && g.game() && g.game()->eat()) {
            eat = g.game()->eat();
            eat->addEventListener(game::Eat::EAT_EVENT, [&eatEvents](engine::Event&) { ++eatEvents; });
        }
    });

    ASSERT_TRUE(g.toCooking());
    ASSERT_TRUE(g.cookTestDish());
    ASSERT_TRUE(serveAndCollect(g));
    for (int customer = 2; customer <= 3; ++customer) {
        DishProbe::reset();
        g.h.tap("root/container/game/view/hall/door");
        ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30)) << "customer " << customer;
        ASSERT_TRUE(g.pickRightPage()) << "customer " << customer;
        ASSERT_TRUE(g.findIngredients()) << "customer " << customer;
        ASSERT_TRUE(g.untilCooking()) << "customer " << customer;
        ASSERT_TRUE(g.cookTestDish()) << "customer " << customer;
        ASSERT_TRUE(serveAndCollect(g)) << "customer " << customer;
    }
    g.h.engine().removeFrameHook(hook);
    // Three served, the fourth at the door: four of the five shuffled kinds taken.
    EXPECT_EQ(game::GameData::customerIdxs.size(), 1u);

    EXPECT_FALSE(watch.listened.empty()) << "the hall holds its test list";
    EXPECT_GT(watch.confirmSeen, 0) << "the confirmation lies in the display while a game exists";
    EXPECT_GT(watch.collectionsSeen, 0);
    EXPECT_GT(watch.skipSeen, 0) << "the customer view holds its skip button";
    ASSERT_TRUE(eat) << "the game builds its eating scene";
    EXPECT_EQ(eat->phase(), game::Eat::Phase::Idle);
    EXPECT_EQ(eatEvents, 0);
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(watch.eatInDisplay, 0);
    EXPECT_EQ(watch.skips, 0);
    EXPECT_EQ(watch.selections, 0);
}

}  // namespace
