/*
 * Plays the decorating step, in which three macarons come on a plate one after another and each
 * gets a decoration by a tap in the list or by a copy dropped on the plate. Done records the shown
 * decoration in idxs and changes the plate; the third Done passes colour, fillings and decorations
 * to the game state and brings up the finished dish. The tests drive it with fingers, with events
 * sent straight to the list, and by destroying it half way. The waits are counted from the last
 * action, so adding a frame or a wait can move a check out of the tween it looks at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MaKaLongMoves.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/families/DecoPickList.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"
#include "game/vo/GameData.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask6;

// Below the plate: a copy let go here does not overlap it.
constexpr engine::Point kBesidePlate{0, 390};

// Hosts the step on data such as the earlier steps leave and keeps the places of its clips, which
// built() must fill in before the helpers that tap or drag are used.
class DecoStepTest : public test_support::KitchenFixture {
protected:
    DecoStepTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // One colour serves all three macarons, while each has its own filling, 2, 3 and 1 in order of
    // coming. The differing numbers show when a macaron gets another one's filling.
    std::shared_ptr<game::SavedData> data = [] {
        auto d = std::make_shared<game::SavedData>();
        (*d)["colorIdx"] = 5;
        (*d)["jiangliao"] = std::vector<int>{2, 3, 1};
        return d;
    }();

    // The step built, and its plate's, list's and Done's places read from it.
    std::shared_ptr<MaKaLongTask6> built() {
        // The places are read before any time has run, so the plate and Done are not caught in the
        // middle of a slide.
        auto s = hostWithData<MaKaLongTask6>("MaKaLongStep6", data);
        step_ = s.get();
        plate_ = homeOf(*s, "plante");
        beside_ = {plate_.x + kBesidePlate.x, plate_.y + kBesidePlate.y};
        done_ = homeOf(*s, "btnDone");
        return s;
    }
    engine::Point itemAt(int n) const { return decoAt(*step_, n); }
    std::shared_ptr<MaKaLongTask6> ready() {
        auto s = built();
        run(2100);
        return s;
    }
    // The extra frame lets the step act on the tap before the test looks at it.
    void tapItem(int n) {
        h.tap(itemAt(n), 1);
        h.frames(1);
    }
    // Waits for Done to have slid in, and taps it.
    void tapDone() {
        run(350);
        h.tap(done_, 2);
        h.frames(1);
    }
    // Gives 0 for a layer that is not there, so a missing clip fails the comparison with the
    // expected frame instead of crashing.
    static int frameOf(const engine::MovieClip& macaron, const char* layer) {
        auto c = macaron.getChild<engine::MovieClip>(layer);
        return c ? c->currentFrame() : 0;
    }
    // The decoration the macaron on the plate shows, or NO_DECO_FRAME when it has none.
    static int shown(const MaKaLongTask6& s) { return frameOf(*s.mkl, "decos"); }

    // The hosted step (owned by the kitchen's host) and its clips' places.
    const MaKaLongTask6* step_ = nullptr;
    engine::Point plate_, beside_, done_;
};

TEST_F(DecoStepTest, TheFirstMacaronComesUndecoratedAndNothingAnswersForTwoSeconds) {
    auto s = built();
    EXPECT_EQ(frameOf(*s->mkl, "baseView"), 5);
    EXPECT_EQ(frameOf(*s->mkl, "coverView"), 5);
    EXPECT_EQ(frameOf(*s->mkl, "jiangliao"), 2) << "the first macaron's filling";
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_FALSE(s->completedView->visible());
    EXPECT_DOUBLE_EQ(s->objs->offset(), 976) << "the list rolls in from its end";
    // At 1000 ms the list is still rolling in, so this tap must give neither a decoration nor a
    // click. The same tap after the roll gives both.
    run(1000);
    tapItem(1);
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_EQ(countStarted("fx_click"), 0);
    EXPECT_TRUE(logs().empty());
    run(1100);
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step6开始"});
    EXPECT_DOUBLE_EQ(s->objs->offset(), 0);
    tapItem(1);
    EXPECT_EQ(shown(*s), 1);
    EXPECT_EQ(countStarted("fx_click"), 1);
}

TEST_F(DecoStepTest, ASecondTapTakesTheDecorationOffAndDoneFollowsWhatShows) {
    auto s = ready();
    // Tapped without the helper's extra frame, because Done is checked at the very start of its
    // slide, 300 to the right.
    h.tap(itemAt(3), 1);
    EXPECT_EQ(shown(*s), 3);
    ASSERT_TRUE(s->btnDone->visible());
    EXPECT_DOUBLE_EQ(s->btnDone->x(), done_.x + 300) << "Done slides in from the right";
    run(350);
    EXPECT_NEAR(s->btnDone->x(), done_.x, 1e-9);
    // Held to tell the pulses apart: taking the decoration off stops this one, and showing one
    // again must make another.
    const auto firstPulse = s->pick->doneHint();
    ASSERT_TRUE(firstPulse);

    tapItem(3);
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_TRUE(firstPulse->isStopped());
    tapDone();
    EXPECT_TRUE(s->idxs.empty()) << "a hidden Done records nothing";

    tapItem(3);
    EXPECT_EQ(shown(*s), 3);
    EXPECT_TRUE(s->btnDone->visible());
    const auto pulse = s->pick->doneHint();
    ASSERT_TRUE(pulse);
    EXPECT_NE(pulse, firstPulse);
    // 2400 ms fall just short of the 2500 ms delay, and 200 more go past it.
    run(2400);
    EXPECT_TRUE(pulse->isWaiting());
    run(200);
    EXPECT_FALSE(pulse->isWaiting()) << "Done pulses 2500 ms after it came in";

    tapItem(2);
    EXPECT_EQ(shown(*s), 2) << "another decoration replaces the shown one";
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_EQ(s->pick->doneHint(), pulse);
    EXPECT_FALSE(pulse->isStopped()) << "the pulse goes on";
    // Four taps on the list, 3, 3, 3 and 2; taking a decoration off clicks as well.
    EXPECT_EQ(countStarted("fx_click"), 4);
}

// One drop, with what the plate showed before it and what it must show after it.
struct DropCase {
    const char* what;
    int tappedBefore;  // 0: none
    int item;
    engine::Point atFromPlate;  // where it is let go, from the plate's centre
    int shownAfter;
};

TEST_F(DecoStepTest, ADroppedCopyShowsItsDecorationOnlyOverThePlateAndAlwaysLeaves) {
    // The third and fifth cases differ from taps: dropping the shown decoration on the plate keeps
    // it, where a second tap would take it off, and a miss leaves the shown one alone.
    const DropCase cases[] = {
        {"on the plate", 0, 3, {0, 0}, 3},
        {"beside the plate", 0, 3, kBesidePlate, MaKaLongTask6::NO_DECO_FRAME},
        {"the shown one on the plate", 2, 2, {0, 0}, 2},
        {"another over the shown one", 1, 3, {200, -60}, 3},
        {"beside, while one shows", 1, 2, kBesidePlate, 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = ready();
        // The carried copy is a child of the list, so the count from before the drag shows whether
        // it was left behind.
        const int panelChildren = s->objs->numChildren();
        if (c.tappedBefore) tapItem(c.tappedBefore);
        dragOutOf(h, itemAt(c.item), {plate_.x + c.atFromPlate.x, plate_.y + c.atFromPlate.y});
        EXPECT_EQ(shown(*s), c.shownAfter);
        EXPECT_EQ(s->btnDone->visible(), c.shownAfter != MaKaLongTask6::NO_DECO_FRAME);
        EXPECT_EQ(s->objs->numChildren(), panelChildren) << "the copy is gone";
        EXPECT_EQ(countStarted("fx_click"), c.tappedBefore ? 1 : 0) << "a drop makes no click";
        // The next case needs a stage of its own: the step is ended, the host lets go of it and
        // the view comes off. The sound log is emptied too, or clicks would add up from case to
        // case.
        s->destroy();
        host->step.reset();
        s->view->removeFromParent();
        sound_->log().clear();
    }
}

TEST_F(DecoStepTest, ADragOutLetGoNearWhereItBeganIsATapAndThenADrop) {
    auto s = ready();
    const int panelChildren = s->objs->numChildren();
    const engine::Point from = itemAt(2);
    h.press(from, 1);
    h.frames(1);
    // Moving 40 sideways brings the copy out, and coming back to 10 from the start makes the
    // let-go count as a tap too. The tap shows decoration 2 with its one click, and the drop must
    // not undo that while the copy is removed.
    h.move({from.x + 40, from.y}, 1);
    h.frames(1);
    EXPECT_EQ(s->objs->numChildren(), panelChildren + 1) << "the copy follows the finger";
    h.move({from.x + 10, from.y}, 1);
    h.frames(1);
    h.release({from.x + 10, from.y}, 1);
    h.frames(1);
    EXPECT_EQ(shown(*s), 2);
    EXPECT_TRUE(s->btnDone->visible());
    EXPECT_EQ(countStarted("fx_click"), 1);
    EXPECT_EQ(s->objs->numChildren(), panelChildren);
}

// Three macarons, each decorated in its own way (a tap, a drop, a tap that
// was taken off and another), the list deaf while the plate changes; then
// the game state and the finished dish.
TEST_F(DecoStepTest, ThreeMacaronsDecoratedInTurnGoToTheGameStateAndRiseAsTheFinishedDish) {
    auto s = ready();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });

    tapItem(3);
    tapDone();
    EXPECT_EQ(s->idxs, std::vector<int>{3});
    EXPECT_FALSE(s->btnDone->visible());
    // The plate's change is looked at in three places: about 300 ms after Done it is on its way
    // down, at about 700 ms the next macaron is above its place, and at about 1100 ms it rests
    // there.
    run(300);
    EXPECT_GT(s->plante->y(), plate_.y) << "the plate goes down";
    tapItem(1);
    EXPECT_EQ(countStarted("fx_click"), 1) << "the list answers nothing while the plate changes";
    run(400);
    EXPECT_LT(s->plante->y(), plate_.y) << "the next macaron comes from above";
    EXPECT_EQ(frameOf(*s->mkl, "jiangliao"), 3) << "with its own filling";
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    // The new macaron is already in sight but still moving, so this tap must be ignored like the
    // one before.
    tapItem(1);
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    run(400);
    EXPECT_NEAR(s->plante->y(), plate_.y, 1e-9);

    // The second macaron is decorated by a drop, so both ways of choosing end up in idxs.
    dragOutOf(h, itemAt(1), plate_);
    EXPECT_EQ(shown(*s), 1);
    tapDone();
    run(1100);
    EXPECT_EQ(frameOf(*s->mkl, "jiangliao"), 1);

    // Traced through: 2 goes on, 2 comes off, 3 goes on, 2 replaces it. Only the decoration
    // showing at Done is recorded, so the third entry is 2.
    tapItem(2);
    tapItem(2);
    tapItem(3);
    tapItem(2);
    tapDone();
    EXPECT_EQ(s->idxs, (std::vector<int>{3, 1, 2}));
    // The game state is static and outlives the step. All three values are set by now, before the
    // finished dish has risen.
    EXPECT_EQ(game::GameData::mkl_colorIdx, 5);
    EXPECT_EQ(game::GameData::mkl_jiangliao, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(game::GameData::mkl_decos, (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(game::GameData::hasLaJiao);
    EXPECT_FALSE(game::GameData::hasJieMe);

    // Half way through the ending: the list is already 900 to the left and hidden, while the dish
    // is still below y 545 and the step has not completed.
    run(550);
    EXPECT_FALSE(s->objs->visible());
    EXPECT_NEAR(s->objs->x(), 190 - 900, 1e-9);
    ASSERT_TRUE(s->completedView->visible());
    EXPECT_GT(s->completedView->y(), 545) << "the finished dish rises from below";
    EXPECT_FALSE(completed);
    run(550);
    EXPECT_NEAR(s->completedView->y(), 545, 1e-9);
    // Position i in both lists belongs to clip mkl(i + 1), so mkl2 must show filling 3 with
    // decoration 1.
    const int fillings[] = {2, 3, 1};
    const int decos[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        auto m = s->completedView->getChild<engine::MovieClip>("mkl" + std::to_string(i + 1));
        ASSERT_TRUE(m);
        EXPECT_EQ(frameOf(*m, "baseView"), 5);
        EXPECT_EQ(frameOf(*m, "coverView"), 5);
        EXPECT_EQ(frameOf(*m, "jiangliao"), fillings[i]);
        EXPECT_EQ(frameOf(*m, "decos"), decos[i]);
    }
    EXPECT_EQ(logs().back(), "马卡龙step6结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
}

// Taps, drops and Done of a macaron already recorded change nothing, nor do
// numbers outside the eight decorations.
TEST_F(DecoStepTest, EventsAfterADoneAndUnknownDecorationsChangeNothing) {
    auto s = ready();
    // Sends the list's event straight to the step's listener, which allows numbers and moments
    // that no finger could bring about.
    auto deco = [&](int n) {
        game::ExEvent e(game::DecoPickList::DECO, n);
        s->objs->dispatchEvent(e);
    };
    // Neither 0 nor the undecorated frame is a decoration, so neither may bring Done in.
    deco(0);
    deco(MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());

    tapItem(2);
    tapDone();
    ASSERT_EQ(s->idxs, std::vector<int>{2});
    deco(5);
    // A real clip in the view, as the step has to take it off again even when it ignores the drop.
    auto copy = h.library().create<engine::DisplayObject>("MKL_DECO_6");
    ASSERT_TRUE(copy);
    s->view->addChild(copy);
    copy->setPosition(plate_);
    game::ExEvent drop(game::DecoPickList::DROP, game::ExEvent::Object{{"item", copy}, {"idx", 6}});
    s->objs->dispatchEvent(drop);
    EXPECT_FALSE(copy->parent()) << "the copy leaves all the same";
    // The plate has only begun to go down, so the recorded macaron is still the one on it and
    // keeps its 2. After the change the next one must come bare, without the 5 or 6 sent in
    // between.
    EXPECT_EQ(shown(*s), 2);
    EXPECT_FALSE(s->btnDone->visible());
    run(1100);
    EXPECT_EQ(shown(*s), MaKaLongTask6::NO_DECO_FRAME);
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_EQ(s->idxs, std::vector<int>{2});
}

// A moment to destroy the step at; before() plays the freshly built step up to it.
struct DestroyCase {
    const char* when;
    std::function<void()> before;
};

// Destroyed at any moment, the step runs none of its callbacks again: the
// plate stays where it is, the list takes no press, nothing is logged or
// completed.
TEST_F(DecoStepTest, DestroyedMidWayNothingOfTheStepRunsAgain) {
    // Each case leaves something different pending: the opening roll, the delayed pulse on Done, a
    // copy held by a finger that is still down, or the plate's tween.
    const DestroyCase cases[] = {
        {"rolling in", [this] { run(500); }},
        {"with the pulse waiting",
         [this] {
             run(2100);
             tapItem(1);
         }},
        {"with a copy under the finger",
         [this] {
             run(2100);
             h.press(itemAt(2), 1);
             h.frames(1);
             h.move({itemAt(2).x + 60, itemAt(2).y}, 1);
             h.frames(1);
         }},
        {"while the plate changes",
         [this] {
             run(2100);
             tapItem(1);
             tapDone();
             run(300);
         }},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.when);
        auto s = built();
        bool completed = false;
        s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
        c.before();
        // Counted here and not fixed, because the start is not yet logged in the first case but is
        // in the others.
        const auto logged = logs().size();
        s->destroy();
        const double plateY = s->plante->y();
        // Lifts the finger the third case left down. It does so over the plate, where a step still
        // listening would take the copy as a decoration.
        h.release(plate_, 1);
        // Longer than the opening, the change of plate and what is left of any wait, so a callback
        // that survived would have run by the end.
        run(2500);
        tapItem(3);
        run(500);
        EXPECT_NEAR(s->plante->y(), plateY, 1e-9);
        EXPECT_NE(shown(*s), 3);
        EXPECT_EQ(logs().size(), logged);
        EXPECT_FALSE(completed);
        host->step.reset();
        s->view->removeFromParent();
    }
}

}  // namespace
}  // namespace makalong_test
