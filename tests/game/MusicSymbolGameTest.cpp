/*
 * The game shows targets on a circle around its centre, one current and one waiting, and each
 * check against a hit area may collect the current one. The waiting target then takes its place
 * and a new one comes from a pool of seven, until the run is over and COMPLETE is sent. The
 * fixture drives this as a player would: pointer moves drag a whisk, and the drag callback calls
 * check and notes progress. start has to come first, and the random generator must be seeded
 * before it when the run length matters.
 */
#include "game/ui/MusicSymbolGame.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/system/Random.hpp"
#include "game/controller/DragCallback.hpp"
#include "game/controller/DragCtrller.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitFixture.hpp"

namespace {

using engine::Point;
using game::MusicSymbolGame;

// A whisking step in miniature: the whisk is dragged over the bowl, and every
// move checks the whisk's hit area against the game; the step notes the
// progress after each collected target and listens for the completion.
struct WhiskStep : game::DragCallbackListener, std::enable_shared_from_this<WhiskStep> {
    std::shared_ptr<MusicSymbolGame> game;
    std::shared_ptr<engine::Sprite> hitArea;
    std::shared_ptr<game::DragCtrller> drag;
    std::vector<double> progress;  // after each collection
    std::vector<int> frames;       // the frame each collected target showed
    int completions = 0;

    void onMoveAfter(game::DragCtrller&) override {
        // Holding the old target keeps it alive through check, so the comparison below cannot be
        // fooled by a new object at the same address.
        auto before = game->currentSymbol();
        // Read before the check, as a collected target goes back to the pool. After the last one
        // there is no target, and 0 stands in.
        int frame = before ? before->currentFrame() : 0;
        game->check(*hitArea);
        // check reports nothing here; a collection shows as a change of the current target,
        // including the change to null at the end.
        if (game->currentSymbol() != before) {
            progress.push_back(game->getProgress());
            frames.push_back(frame);
        }
    }
    void onComplete(engine::Event&) { ++completions; }
};

class MusicGameTest : public test_support::KitFixture {
protected:
    static constexpr Point CENTRE{960, 500};

    void SetUp() override {
        // The base must come first, because it prepares the harness `h` used below.
        KitFixture::SetUp();
        game = h.library().create<MusicSymbolGame>(MusicSymbolGame::SYMBOL);
        ASSERT_NE(game, nullptr);
        game->setPosition(CENTRE.x, CENTRE.y);
        h.stage().addChild(game);
        whisk = box(h.stage(), 0, 0, 60, 60);
        // The box is 60 wide and drawn from its corner, so 30 is taken off each way to put its
        // middle on the centre.
        whisk->setPosition(CENTRE.x - 30, CENTRE.y - 30);
        step = std::make_shared<WhiskStep>();
        step->game = game;
        step->hitArea = whisk;
        step->drag = game::DragCtrller::create(whisk, std::make_shared<game::DragCallback>(step));
        game->addEventListener(engine::Event::COMPLETE, &WhiskStep::onComplete, step);
    }

    // Circles the whisk `turns` times clockwise around `centre` at `radius`,
    // starting straight below it, in small moves with a frame now and then.
    void whiskAround(Point centre, double radius, double turns) {
        Point start = {centre.x, centre.y + radius};
        // The whisk goes under the pointer before the press, otherwise the press would miss it and
        // no drag would begin.
        whisk->setPosition(start.x - 30, start.y - 30);
        h.press(start);
        // 64 moves make a turn, so at radius 160 each is about 16 long. That is well below the
        // whisk's width of 60, and no target is jumped over.
        const int steps = static_cast<int>(turns * 64);
        for (int i = 1; i <= steps; ++i) {
            // With y growing downwards, pi / 2 is straight below and a rising angle runs
            // clockwise. After 16 moves the whisk is at pi, on the left.
            double a = std::numbers::pi / 2 + i * 2 * std::numbers::pi / 64;
            h.move({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
            if (i % 4 == 0) h.frames(1);
        }
        h.release({centre.x, centre.y + radius});
    }

    std::shared_ptr<MusicSymbolGame> game;
    std::shared_ptr<engine::Sprite> whisk;
    std::shared_ptr<WhiskStep> step;
};

TEST_F(MusicGameTest, ConstructionEmptiesTheClipAndPoolsSevenTargetsInFrameOrder) {
    EXPECT_EQ(game->numChildren(), 0) << "the editor's placeholder is gone";
    ASSERT_EQ(game->pools().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The order matters because targets are taken from the end: frame 7 is the first shown.
        EXPECT_EQ(game->pools()[i]->currentFrame(), i + 1);
        EXPECT_FALSE(game->pools()[i]->isPlaying());
    }
    // Never started: nothing shows, nothing is collected, nothing completes.
    whiskAround(CENTRE, 160, 1);
    h.frames(24);
    EXPECT_EQ(game->numChildren(), 0);
    EXPECT_EQ(game->getProgress(), 0);
    EXPECT_EQ(step->completions, 0);
}

TEST_F(MusicGameTest, StartPlacesTheCurrentTargetBelowAndTheWaitingOneAnEighthTurnOnUnseen) {
    game->start(game::Constant::MUSIC_SYMBOLS, 300, 50);
    EXPECT_TRUE(game->totalSymbols() == 26 || game->totalSymbols() == 27);
    EXPECT_EQ(game->created(), 2);
    EXPECT_EQ(game->getProgress(), 0);
    auto cur = game->currentSymbol();
    auto next = game->nextSymbol();
    ASSERT_TRUE(cur && next);
    EXPECT_NEAR(cur->x(), 0, 1e-9);
    EXPECT_NEAR(cur->y(), 160, 1e-9);
    EXPECT_EQ(cur->alpha(), 1);
    EXPECT_EQ(cur->currentFrame(), 7);
    // An eighth turn on from pi / 2 is 3 pi / 4, and 160 * cos(3 pi / 4) = -113.137.
    EXPECT_NEAR(next->x(), -113.137, 1e-3);
    EXPECT_NEAR(next->y(), 113.137, 1e-3);
    EXPECT_EQ(next->alpha(), 0);
    EXPECT_EQ(next->currentFrame(), 6);
    EXPECT_EQ(game->getChildIndex(next.get()), 1) << "the waiting target lies on top";
    EXPECT_NEAR(game::SoundCtrller::getInstance()->bgVolume(), 0.1, 1e-12) << "the music goes down";

    // Only the current target is tested: a hit area on the waiting one does nothing.
    whisk->setPosition(CENTRE.x - 113 - 30, CENTRE.y + 113 - 30);
    // The whisk is right on the waiting target, so a check that tried both would change the
    // current one.
    game->check(*whisk);
    EXPECT_EQ(game->currentSymbol(), cur);
    // A second start changes nothing.
    game->start(1, 1, 1);
    EXPECT_EQ(game->currentSymbol(), cur);
    EXPECT_EQ(game->numChildren(), 2);
}

// Seeds giving either run length.
class MusicRunTest : public MusicGameTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(MusicRunTest, AWhiskCirclingTheBowlCollectsEveryTargetAndCompletesOnce) {
    // The run length is drawn at random in start, so seeding has to come before it.
    engine::system::Random::global().seed(GetParam());
    game->start(20, 300, 50);
    const int total = game->totalSymbols();
    whiskAround(CENTRE, 160, 4);  // 4 turns: 32 positions passed, at most 27 needed
    // Gives the last star bursts time to play out and remove themselves before the children are
    // looked at.
    h.frames(24);

    ASSERT_EQ(static_cast<int>(step->progress.size()), total);
    for (int k = 1; k <= total; ++k) {
        // Progress is full two targets before the end. With 26 targets it is 1/24 after the first,
        // 1 after the 24th, and still 1 after the last two.
        double expected = std::min(k, total - 2) / double(total - 2);
        EXPECT_NEAR(step->progress[k - 1], expected, 1e-12) << "after collection " << k;
        // Seven targets are used in turn, from frame 7 down to 1: the 7th shows frame 1 and the
        // 8th shows frame 7 again.
        EXPECT_EQ(step->frames[k - 1], 7 - (k - 1) % 7) << "target " << k;
    }
    EXPECT_EQ(step->completions, 1);
    EXPECT_EQ(game->currentSymbol(), nullptr);
    EXPECT_EQ(game->nextSymbol(), nullptr);
    EXPECT_EQ(game->pools().size(), 7u) << "every target is back in the pool";
    // Completion brings the music back up from the 0.1 set by start.
    EXPECT_NEAR(game::SoundCtrller::getInstance()->bgVolume(), 0.3, 1e-12);

    // Finished: more whisking does nothing, progress stays 1, no second completion.
    whiskAround(CENTRE, 160, 1);
    EXPECT_EQ(game->getProgress(), 1);
    EXPECT_EQ(step->completions, 1);

    // Each collection chimed at once, none cut off another.
    int chimes = 0;
    for (auto& id : soundsStarted()) chimes += id == "fx_star";
    EXPECT_EQ(chimes, total);
    for (auto& id : soundsStopped()) EXPECT_NE(id, "fx_star");
    // The star bursts removed themselves.
    for (int i = 0; i < game->numChildren(); ++i)
        EXPECT_NE(game->getChildAt(i)->asMovieClip()->symbolName(), MusicSymbolGame::STAR_SYMBOL);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MusicRunTest, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

TEST_F(MusicGameTest, BothRunLengthsOccur) {
    bool seen26 = false, seen27 = false;
    // A new game for every seed, as a second start on the same one would do nothing.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::system::Random::global().seed(seed);
        auto g = h.library().create<MusicSymbolGame>(MusicSymbolGame::SYMBOL);
        g->start(20, 300, 50);
        seen26 |= g->totalSymbols() == 26;
        seen27 |= g->totalSymbols() == 27;
    }
    EXPECT_TRUE(seen26 && seen27);
}

TEST_F(MusicGameTest, AWhiskCirclingElsewhereCollectsNothing) {
    game->start(20, 300, 50);
    // The circle's middle is 600 to the side, so the whisk's middle stays at least 600 - 160 = 440
    // from the bowl's, far outside the targets at 160.
    whiskAround({CENTRE.x + 600, CENTRE.y}, 160, 3);
    EXPECT_TRUE(step->progress.empty());
    EXPECT_EQ(game->getProgress(), 0);
    EXPECT_EQ(step->completions, 0);
    // Still low, since only completion raises the music again.
    EXPECT_NEAR(game::SoundCtrller::getInstance()->bgVolume(), 0.1, 1e-12);
}

TEST_F(MusicGameTest, OneCheckCollectsAtMostOneTargetAndAFadingTargetCanBeHitAtOnce) {
    game->start(20, 300, 50);
    auto huge = box(h.stage(), 0, 0, 1920, 1080);  // covers every target
    auto second = game->nextSymbol();
    game->check(*huge);
    EXPECT_EQ(game->currentSymbol(), second);
    // Two targets exist after start and each collection makes one more, so two checks bring the
    // count to 4.
    EXPECT_EQ(game->created(), 3);
    EXPECT_LT(second->alpha(), 1) << "still fading in";
    game->check(*huge);  // collected while fading
    EXPECT_EQ(game->created(), 4);
    h.frames(12);
    EXPECT_EQ(game->currentSymbol()->alpha(), 1);
    EXPECT_EQ(game->nextSymbol()->alpha(), 0);
    // Two collections move the current position two eighth turns on from pi / 2, which is pi.
    EXPECT_NEAR(game->angle(), std::numbers::pi / 2 + 2 * std::numbers::pi / 4, 1e-12);
    // The star burst stands where the target was, at half size, taking no touches.
    std::shared_ptr<engine::MovieClip> star;
    for (int i = 0; i < game->numChildren(); ++i) {
        auto c = std::dynamic_pointer_cast<engine::MovieClip>(game->getChildAt(i));
        // Both targets and stars are children of the game, so the symbol name is needed to tell
        // them apart.
        if (c && c->symbolName() == MusicSymbolGame::STAR_SYMBOL) star = c;
    }
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->scaleX(), 0.5);
    EXPECT_FALSE(star->mouseEnabled());
}

TEST_F(MusicGameTest, AStepMayDropTheGameInsideTheCompletion) {
    auto huge = box(h.stage(), 0, 0, 1920, 1080);
    game->start(20, 300, 50);
    // Watches the game without keeping it alive, to show when it is really gone.
    std::weak_ptr<MusicSymbolGame> weak = game;
    auto g = game;
    game.reset();
    // Once the fixture and the step have let go, `g` and the stage hold the game, and the listener
    // below drops both.
    step->game.reset();
    g->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) {
        h.stage().removeChild(g);
        g.reset();
    });
    // lock makes a temporary pointer that lasts until check has returned, so the game survives its
    // own completion and ends right after. One target goes per check and a run has at most 27, so
    // 30 rounds are enough.
    for (int i = 0; i < 30 && !weak.expired(); ++i) weak.lock()->check(*huge);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(step->completions, 1);
}

}  // namespace
