// The ingredient finding: the cards a search deals, the judgement of every
// kind of drop, the drag rules with several fingers, and the single completion.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HallFixture.hpp"
#include "engine/system/Random.hpp"
#include "game/vo/DishData.hpp"
#include "game/vo/Constant.hpp"

namespace hall_test {
namespace {

using game::XuanShiCai;

// Each test gets a newly added screen and a log of its completions. A search takes two calls:
// startFor() deals the cards with input off, then start() lets the fingers in. Tests that only
// look at the deal stop after the first.
class Finding : public FrontOfHouse {
protected:
    void SetUp() override {
        screen = add<XuanShiCai>("XuanShiCai", "xsc");
        ASSERT_TRUE(screen);
        // The listener writes into the fixture, so a completion is noted with its time and a
        // repeated one shows up as a second entry.
        screen->addEventListener(engine::Event::COMPLETE, [this](engine::Event& e) {
            EXPECT_FALSE(e.bubbles());
            completions.push_back(h.nowMs());
        });
    }
    void search(std::string_view dish) {
        screen->startFor(dish);
        screen->start();
    }
    // Dereferences the lookup without a check, so pass only dishes that have a recipe.
    const XuanShiCai::Recipe& recipe(std::string_view dish) { return *XuanShiCai::receips(dish); }
    // Asks the current deal, not a fixed recipe: the answer for the same id can change after the
    // next startFor().
    bool inRecipe(int id) {
        auto& r = screen->rigthOption();
        return std::find(r.begin(), r.end(), id) != r.end();
    }
    // Index of the card showing the id (-1: none).
    int cardShowing(int id) {
        // A card's frame number is its ingredient id, so the frame is all that has to be compared.
        for (int i = 0; i < XuanShiCai::CARDS; ++i)
            if (screen->cards()[std::size_t(i)]->currentFrame() == id) return i;
        return -1;
    }
    // Three of the six cards are wrong after a normal deal, so -1 means that the deal itself
    // failed.
    int firstWrongCard() {
        for (int i = 0; i < XuanShiCai::CARDS; ++i)
            if (!inRecipe(screen->cards()[std::size_t(i)]->currentFrame())) return i;
        return -1;
    }
    // The outline showing the id.
    std::shared_ptr<engine::MovieClip> outlineOf(int id) {
        // Only the three right ingredients have an outline; for a wrong card's id this gives
        // nullptr, which callers must not dereference.
        for (auto& o : screen->outlines())
            if (o->currentFrame() == id) return o;
        return nullptr;
    }
    // These are coordinates within the parent. The tests also use them as finger positions, which
    // works as long as the screen's coordinates and the harness's are the same.
    engine::Point pos(const std::shared_ptr<engine::DisplayObject>& o) { return {o->x(), o->y()}; }
    // Drags card i so that the card itself ends at `cardAt` (the finger is
    // 100 below it), with the touch point id.
    void dropCard(int i, engine::Point cardAt, int id = 1) {
        // The press lands on the card's home, so the card must be lying there when this is called.
        engine::Point from = screen->homeOf(i);
        // A dragged card hangs 100 above the finger: to leave the card at (960, 620) the finger
        // has to let go at (960, 720).
        engine::Point to{cardAt.x, cardAt.y + 100};
        h.drag(from, to, 6, id);
    }

    std::shared_ptr<XuanShiCai> screen;
    // Times in milliseconds on the harness clock, one for each COMPLETE event.
    std::vector<double> completions;
};

// ---- the deal
struct DealCase {
    const char* dish;
    std::uint64_t seed;
};
class Deal : public Finding, public ::testing::WithParamInterface<DealCase> {};

TEST_P(Deal, SixDifferentCardsThreeOfThemTheDishs) {
    // The deal draws from the global generator, so the seed must be set before startFor() to have
    // an effect.
    engine::system::Random::global().seed(GetParam().seed);
    screen->startFor(GetParam().dish);
    const auto& r = recipe(GetParam().dish);
    // A set drops duplicates, so a size of six below proves that no ingredient was dealt twice.
    std::set<int> cards;
    int right = 0;
    for (auto& c : screen->cards()) {
        int id = c->currentFrame();
        cards.insert(id);
        if (std::find(r.begin(), r.end(), id) != r.end()) {
            ++right;
        } else {
            EXPECT_LE(id, XuanShiCai::LAST_DISTRACTOR) << "ids 16 to 19 are never distractors";
        }
    }
    EXPECT_EQ(cards.size(), 6u);
    EXPECT_EQ(right, 3);
    // Multisets compare the outlines with the recipe whatever their order. The loop then checks
    // the stricter rule that outline i shows rigthOption()[i], on which the later tests rely when
    // they pick an outline by index.
    std::multiset<int> outlines, wanted(r.begin(), r.end());
    for (std::size_t i = 0; i < 3; ++i) {
        outlines.insert(screen->outlines()[i]->currentFrame());
        EXPECT_EQ(screen->outlines()[i]->currentFrame(), screen->rigthOption()[i]);
        EXPECT_TRUE(screen->outlines()[i]->visible());
    }
    EXPECT_EQ(outlines, wanted);
    EXPECT_FALSE(screen->mouseChildren()) << "input stays off until start()";
    EXPECT_EQ(screen->count(), 0);
    EXPECT_EQ(at("xsc/talk")->currentFrame(), 1);
    EXPECT_FALSE(at("xsc/talk")->isPlaying());
    EXPECT_FALSE(at("xsc/wrong")->visible());
}

std::vector<DealCase> dealCases() {
    std::vector<DealCase> out;
    // DealCase keeps the bare pointer, not a copy of the text, so the names in ROWS must outlive
    // the tests.
    for (const auto& dish : game::DishData::ROWS)
        for (std::uint64_t seed : {1u, 7u, 99u}) out.push_back({dish.food.data(), seed});
    return out;
}
// Names come out like "cake_7"; the seed is part of them because test names within a suite must be
// unique.
INSTANTIATE_TEST_SUITE_P(EveryDish, Deal, ::testing::ValuesIn(dealCases()), [](const auto& info) {
    return std::string(info.param.dish) + "_" + std::to_string(info.param.seed);
});

TEST_F(Finding, DealsAreUniform) {
    // Over many deals every card place holds a right ingredient about half the
    // time and each possible distractor shows about equally often: a biased
    // shuffle (such as a sort with a random comparator) fails this.
    const int deals = 1200;
    std::vector<int> rightAt(6, 0);
    std::map<int, int> distractor;
    for (int n = 0; n < deals; ++n) {
        screen->startFor("cake");
        for (std::size_t i = 0; i < 6; ++i) {
            int id = screen->cards()[i]->currentFrame();
            if (inRecipe(id)) ++rightAt[i];
            else ++distractor[id];
        }
    }
    // A place should hold a right card in about 600 of 1200 deals, and 0.06 allows 72 either way.
    // That is about four standard deviations, so chance alone rarely fails it.
    for (int r : rightAt) EXPECT_NEAR(r / double(deals), 0.5, 0.06);
    EXPECT_EQ(distractor.size(), 12u);
    // The deals show 3 x 1200 = 3600 distractors, so each of the 12 is expected about 300 times;
    // 0.025 allows 90 more or fewer.
    for (auto [id, n] : distractor) EXPECT_NEAR(n / double(deals * 3), 1.0 / 12, 0.025) << id;
}

TEST_F(Finding, UnknownDishIsTracedAndDealsNothing) {
    screen->startFor("soup");
    EXPECT_TRUE(h.traced("XuanShiCai: no recipe for 'soup'"));
    // Starting anyway shows that a search without a recipe stays inert: the drag below must not
    // move the card.
    screen->start();
    h.drag(screen->homeOf(0), {960, 480}, 4, 1);
    EXPECT_EQ(pos(screen->cards()[0]), screen->homeOf(0));
}

// ---- drops
enum class Card { Right, Wrong };
// OtherOutline and AnyOutline run the same code; the two names only tell a right card from a wrong
// one in the table. NoMoveNearHome needs a right card, because it moves that card's own outline.
enum class Target { OwnOutline, OtherOutline, AnyOutline, Far, NoMove, NoMoveNearHome };
struct DropCase {
    const char* name;
    Card card;
    Target target;
    double offset;  // from the target, along x
    bool placed;
    bool wrongSound;
};
class Drops : public Finding, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, AreJudgedByCardAndDistance) {
    const DropCase& c = GetParam();
    search("pizza");
    const int rightId = screen->rigthOption()[0];
    const int i = c.card == Card::Right ? cardShowing(rightId) : firstWrongCard();
    ASSERT_GE(i, 0);
    auto card = screen->cards()[std::size_t(i)];
    // Null for a wrong card. The cases that use it, and the placed branch, are reached with right
    // cards only.
    auto own = outlineOf(card->currentFrame());
    // Taken before the press, since picking a card up raises it to the top and its old layer could
    // no longer be read.
    const int layer = screen->homeLayerOf(i);
    const std::size_t burstsBefore = std::size_t(screen->numChildren());

    switch (c.target) {
        case Target::OwnOutline:
            dropCard(i, {own->x() + c.offset, own->y()});
            break;
        case Target::OtherOutline:
        case Target::AnyOutline: {
            // The right card under test is the one for rigthOption()[0], so index 2 is sure to be
            // a different outline.
            auto other = outlineOf(screen->rigthOption()[2]);
            dropCard(i, {other->x() + c.offset, other->y()});
            break;
        }
        case Target::Far:
            dropCard(i, {960, 620});
            break;
        case Target::NoMoveNearHome:
            // Brings the outline to the card instead: at 149 from home the card is already within
            // reach, so a press and release without a move must place it.
            own->setPosition(screen->homeOf(i).x + 149, screen->homeOf(i).y);
            [[fallthrough]];
        case Target::NoMove:
            h.press(screen->homeOf(i), 1);
            h.release(screen->homeOf(i), 1);
            break;
    }
    // Checked before time moves on, because the verdict falls at the release itself and not when
    // the card has flown home.
    EXPECT_EQ(countStarted("sd_wrong"), c.wrongSound ? 1u : 0u);
    // Long enough for the card to reach its outline or its home and for the outline's own effect
    // to finish.
    h.advanceMs(400);
    if (c.placed) {
        // Exact equality, so a card dropped 149 to the side must have been pulled onto the
        // outline.
        EXPECT_EQ(pos(card), pos(own));
        EXPECT_FALSE(card->mouseEnabled());
        EXPECT_EQ(screen->count(), 1);
        EXPECT_FALSE(own->visible());
        // The hidden outline has to be back at full size and opacity, or the next deal would show
        // it as the effect left it.
        EXPECT_EQ(own->scaleX(), 1);
        EXPECT_EQ(own->alpha(), 1);
        // Either praise voice may be chosen, so only the sum is fixed.
        EXPECT_EQ(countStarted("sd_great1_en") + countStarted("sd_great2_en"), 1u);
        EXPECT_EQ(std::size_t(screen->numChildren()), burstsBefore + 1) << "a star burst";
    } else {
        EXPECT_EQ(pos(card), screen->homeOf(i));
        EXPECT_EQ(screen->getChildIndex(card.get()), layer) << "the layer comes back with the card";
        EXPECT_TRUE(card->mouseEnabled());
        EXPECT_EQ(screen->count(), 0);
        EXPECT_EQ(countStarted("sd_great1_en") + countStarted("sd_great2_en"), 0u);
    }
}

// The limit is exclusive: 149 places the card, 150 sends it home. A right card that misses returns
// without the wrong sound, while a wrong card sounds it wherever it is dropped, even when it was
// not moved.
INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    ::testing::Values(DropCase{"RightOnItsOutline", Card::Right, Target::OwnOutline, 0, true, false},
                      DropCase{"RightJustInside", Card::Right, Target::OwnOutline, 149, true, false},
                      DropCase{"RightAt150", Card::Right, Target::OwnOutline, 150, false, false},
                      DropCase{"RightOnAnotherOutline", Card::Right, Target::OtherOutline, 0, false, false},
                      DropCase{"RightFar", Card::Right, Target::Far, 0, false, false},
                      DropCase{"RightNotMoved", Card::Right, Target::NoMove, 0, false, false},
                      DropCase{"RightNotMovedHomeNear", Card::Right, Target::NoMoveNearHome, 0, true, false},
                      DropCase{"WrongOnAnOutline", Card::Wrong, Target::AnyOutline, 0, false, true},
                      DropCase{"WrongFar", Card::Wrong, Target::Far, 0, false, true},
                      DropCase{"WrongNotMoved", Card::Wrong, Target::NoMove, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the drag itself
TEST_F(Finding, CardHangsAboveTheFingerFromTheFirstMove) {
    search("cake");
    const engine::Point home = screen->homeOf(2);
    // Pressed off the card's origin on purpose: a card that jumped to the finger would show it at
    // once.
    h.press({home.x + 30, home.y + 20}, 4);
    EXPECT_EQ(screen->dragedItem(), screen->cards()[2]);
    EXPECT_EQ(screen->touchId(), 4);
    EXPECT_EQ(pos(screen->cards()[2]), home) << "no jump at the press";
    EXPECT_EQ(screen->getChildIndex(screen->cards()[2].get()), screen->numChildren() - 1) << "on top";
    h.move({700, 600}, 4);
    // The press offset of (30, 20) is forgotten on the first move: the card takes the finger's x
    // and hangs at 600 - 100 = 500.
    EXPECT_EQ(pos(screen->cards()[2]), (engine::Point{700, 500}));
    h.move({300, 300}, 5);
    EXPECT_EQ(pos(screen->cards()[2]), (engine::Point{700, 500})) << "another finger's move";
    h.release({300, 300}, 4);
    EXPECT_EQ(screen->dragedItem(), nullptr);
}

TEST_F(Finding, AnyReleaseEndsTheDrag) {
    search("shala");
    // A wrong card is used because its sound counts how often a drop was judged.
    const int i = firstWrongCard();
    h.press(screen->homeOf(i), 1);
    h.move({900, 620}, 1);
    h.press({100, 100}, 2);
    // Finger 2 never held the card, yet its release ends finger 1's drag and judges the card where
    // it hangs.
    h.release({100, 100}, 2);
    EXPECT_EQ(screen->dragedItem(), nullptr);
    EXPECT_EQ(countStarted("sd_wrong"), 1u);
    h.move({500, 500}, 1);
    h.advanceMs(300);
    EXPECT_EQ(pos(screen->cards()[std::size_t(i)]), screen->homeOf(i));
    h.release({500, 500}, 1);
    EXPECT_EQ(countStarted("sd_wrong"), 1u) << "the first finger's release judges nothing more";
}

TEST_F(Finding, SecondPressTakesTheDragOver) {
    search("beaf");
    const int a = firstWrongCard();
    const int b = cardShowing(screen->rigthOption()[1]);
    h.press(screen->homeOf(a), 1);
    h.move({800, 650}, 1);
    // The new press takes over without dropping the first card: that one is neither judged nor
    // sent home, and finger 1 no longer moves it.
    h.press(screen->homeOf(b), 2);
    EXPECT_EQ(screen->dragedItem(), screen->cards()[std::size_t(b)]);
    h.move({820, 700}, 1);
    EXPECT_EQ(pos(screen->cards()[std::size_t(a)]), (engine::Point{800, 550})) << "stays where it was last moved";
    auto target = outlineOf(screen->rigthOption()[1]);
    h.move({target->x(), target->y() + 100}, 2);
    h.release({target->x(), target->y() + 100}, 2);
    EXPECT_EQ(screen->count(), 1);
    // Longer than a flight home takes, so a card still at (800, 550) is truly left lying and not
    // just slow to leave.
    h.advanceMs(500);
    EXPECT_EQ(pos(screen->cards()[std::size_t(a)]), (engine::Point{800, 550}));
    h.release({820, 700}, 1);

    // The left card can be taken again later; it goes home on a far drop.
    h.drag({800, 550}, {960, 720}, 4, 3);
    // The one sound belongs to this last drop; neither the takeover nor finger 1's release made
    // one.
    EXPECT_EQ(countStarted("sd_wrong"), 1u);
    h.advanceMs(400);
    EXPECT_EQ(pos(screen->cards()[std::size_t(a)]), screen->homeOf(a));
}

TEST_F(Finding, CardCaughtFlyingHomeStaysWithTheFinger) {
    search("yimian");
    const int i = firstWrongCard();
    dropCard(i, {960, 620});
    // One frame into the flight home, so the card is caught between the drop and its home.
    h.frames(1);
    const engine::Point mid = pos(screen->cards()[std::size_t(i)]);
    h.press(mid, 2);
    h.move({mid.x + 10, mid.y + 10}, 2);
    // Time enough for the flight to have ended. If the press did not stop it, the card would be
    // pulled out of the finger's hold; instead it stays at mid.y + 10 - 100 = mid.y - 90.
    h.advanceMs(400);
    EXPECT_EQ(pos(screen->cards()[std::size_t(i)]), (engine::Point{mid.x + 10, mid.y - 90}));
    h.release({mid.x + 10, mid.y + 10}, 2);
}

TEST_F(Finding, PlacedCardCannotBePickedUp) {
    search("maco");
    const int i = cardShowing(screen->rigthOption()[0]);
    auto own = outlineOf(screen->rigthOption()[0]);
    dropCard(i, pos(own));
    h.advanceMs(400);
    h.press(pos(own), 3);
    EXPECT_EQ(screen->dragedItem(), nullptr);
    h.release(pos(own), 3);
    EXPECT_EQ(pos(screen->cards()[std::size_t(i)]), pos(own));
}

// ---- the end of a search
TEST_F(Finding, ThirdCardEndsTheSearchOnce) {
    search("buding");
    for (int n = 0; n < 3; ++n) {
        const int id = screen->rigthOption()[std::size_t(n)];
        dropCard(cardShowing(id), pos(outlineOf(id)), n + 1);
        if (n == 1) shoot("ingredient-finding.png");
        // No time passes after the third drop, so the checks below see the moment the search ends,
        // before the finish has run.
        h.advanceMs(n < 2 ? 400 : 0);
    }
    EXPECT_EQ(screen->count(), 3);
    EXPECT_FALSE(screen->mouseChildren()) << "input off for the finish";
    EXPECT_TRUE(completions.empty());

    auto talk = at("xsc/talk");
    EXPECT_FALSE(talk->isPlaying());
    h.advanceMs(5000);
    ASSERT_EQ(completions.size(), 1u);
    // The last praise voice's end, then one second: the end notice reaches the
    // game on a frame boundary at most two frames later.
    double lastEnd = 0;
    // Either voice may have spoken last, so the latest end over both counts.
    for (const char* v : {"sd_great1_en", "sd_great2_en"})
        for (double t : times(v, engine::sound::SoundEvent::Kind::Ended)) lastEnd = std::max(lastEnd, t);
    EXPECT_GE(completions[0] - lastEnd, 1000);
    // Two frames at 24 a second are about 83 ms, and 1 ms is left for rounding: the completion
    // must come 1000 to about 1084 ms after the voice.
    EXPECT_LE(completions[0] - lastEnd, 1000 + 2 * 1000.0 / 24 + 1);
    EXPECT_EQ(talk->currentFrame(), 1);
    EXPECT_FALSE(talk->isPlaying()) << "talk played once and stopped back on frame 1";

    // The next search deals afresh; the placed cards are pressable again.
    search("cake");
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pos(screen->cards()[i]), screen->homeOf(int(i)));
        EXPECT_TRUE(screen->cards()[i]->mouseEnabled());
    }
    // Gives anything left over from the first finish time to fire; a second entry would mean it
    // leaked into the new search.
    h.advanceMs(3000);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(Finding, TalkPlaysBetweenTheVoiceAndTheCompletion) {
    search("xueyu");
    for (int n = 0; n < 3; ++n) {
        const int id = screen->rigthOption()[std::size_t(n)];
        // The drops follow each other without waiting for the earlier cards to settle, so the
        // finish must also work while effects and voices overlap.
        dropCard(cardShowing(id), pos(outlineOf(id)), 1);
    }
    auto talk = at("xsc/talk");
    // Stops as soon as the talk begins, which proves the order: the completion must still be
    // missing here and arrive only afterwards.
    ASSERT_TRUE(h.runUntil([&] { return talk->isPlaying(); }, 120));
    EXPECT_TRUE(completions.empty());
    ASSERT_TRUE(h.runUntil([&] { return !completions.empty(); }, 60));
}

}  // namespace
}  // namespace hall_test
