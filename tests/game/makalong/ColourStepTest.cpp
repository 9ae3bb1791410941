/*
 * Plays the macaron's colouring step: a colouring is dragged sideways out of a list, its copy
 * flies to the dough, and Done closes the step. Each test builds the step on a data map that the
 * fixture owns, and reads the chosen colouring back from it under "colorIdx". Much depends on
 * timing, since a copy let go is first in flight, then lands and records its colour, and then a
 * mask reveals the new layer. The tests stop between these moments, and also end or destroy the
 * step in the middle of a flight.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "MaKaLongMoves.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

using game::MaKaLongTask2;

class ColourStepTest : public test_support::KitchenFixture {
protected:
    ColourStepTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // Held by the fixture as well as handed to the step, so the recorded colouring can still be
    // read after the step is destroyed.
    std::shared_ptr<game::SavedData> data = std::make_shared<game::SavedData>();

    // The step built, and where its dough stands read from its clip.
    std::shared_ptr<MaKaLongTask2> built() {
        // Has to run before itemAt() or any use of dough_: it sets both the bare pointer and the
        // dough's stage position. A test that builds a second step gets both replaced.
        auto s = hostWithData<MaKaLongTask2>("MaKaLongStep2", data);
        step_ = s.get();
        dough_ = s->product->localToGlobal({0, 0});
        return s;
    }
    engine::Point itemAt(int n) const { return colourAt(*step_, n); }
    // Waits 2100 ms, just past the first two seconds in which the list ignores the finger.
    std::shared_ptr<MaKaLongTask2> ready() {
        auto s = built();
        run(2100);
        return s;
    }
    // Drags colouring n sideways out of the list and lets go at `to`.
    void dragOut(int n, engine::Point to, int id = 1) { dragOutOf(h, itemAt(n), to, id); }
    // Gives 0 while nothing has been recorded; the colourings dragged here are numbered from 1, so
    // 0 can't be mistaken for one. An entry holding anything but an int would throw from any_cast.
    int colorIdx() const {
        auto it = data->find("colorIdx");
        return it == data->end() ? 0 : std::any_cast<int>(it->second);
    }
    // Counts direct children whose name begins with "yanliao" (rfind from position 0 matches only
    // a prefix). The container matters: a copy still in the hand is found under objList, one that
    // was let go under the step's view.
    int copiesIn(const engine::DisplayObjectContainer& c) const {
        int k = 0;
        for (int i = 0; i < c.numChildren(); ++i) k += c.getChildAt(i)->name().rfind("yanliao", 0) == 0;
        return k;
    }

    // The hosted step (owned by the kitchen's host) and its dough's place.
    const MaKaLongTask2* step_ = nullptr;
    engine::Point dough_;
};

TEST_F(ColourStepTest, ForTheFirstTwoSecondsNothingAnswersThenTheStepLogsItsStart) {
    auto s = built();
    EXPECT_FALSE(s->btnDone->visible());
    // The dough's type is one above the colouring's number, so type 1 goes with colorIdx 0, the
    // plain dough.
    EXPECT_EQ(s->mianTuan->type, 1);
    EXPECT_FALSE(s->mianTuan->maskView->visible());
    run(1000);
    dragOut(2, dough_);
    run(500);
    EXPECT_EQ(colorIdx(), 0);
    EXPECT_EQ(copiesIn(*s->view), 0);
    EXPECT_TRUE(logs().empty());
    run(400);
    EXPECT_EQ(logs(), std::vector<std::string>{"马卡龙step2开始"});
}

// One drop beside the dough, at its own height, so the sideways offset is the whole distance.
struct DropCase {
    double distance;
    bool colours;
};

TEST_F(ColourStepTest, ACopyLetGoWithin470OfTheDoughColoursItAndFartherVanishes) {
    // The two cases sit on either side of the limit: 469 colours the dough and 470 already
    // doesn't, so the limit itself is outside.
    for (const DropCase c : {DropCase{469, true}, DropCase{470, false}}) {
        SCOPED_TRACE(c.distance);
        // Both cases use the same map. Without this, the 3 recorded by the first would still be
        // there when the second expects 0.
        data->clear();
        auto s = ready();
        dragOut(3, {dough_.x - c.distance, dough_.y});
        if (!c.colours) {
            EXPECT_EQ(copiesIn(*s->view), 0) << "discarded at once";
            run(1200);
            EXPECT_EQ(colorIdx(), 0);
            EXPECT_EQ(s->mianTuan->type, 1);
            EXPECT_FALSE(s->btnDone->visible());
            continue;
        }
        ASSERT_EQ(copiesIn(*s->view), 1);
        // At 600 ms the copy has landed and the colour is recorded, but the reveal is still
        // running. The 700 ms further on cover the rest of it and the removal of the mask.
        run(600);
        EXPECT_EQ(colorIdx(), 3);
        EXPECT_EQ(s->mianTuan->type, 4) << "layer t4 is colouring 3";
        EXPECT_TRUE(s->btnDone->visible());
        EXPECT_TRUE(s->mianTuan->maskView->visible()) << "the colour is still being revealed";
        run(700);
        EXPECT_EQ(copiesIn(*s->view), 0) << "the burst copy is gone";
        EXPECT_FALSE(s->mianTuan->maskView->visible());
        EXPECT_FALSE(s->mianTuan->layers[4]->mask) << "the new colour shows whole";
        EXPECT_NEAR(s->btnDone->scaleX(), 1, 0.2);
        s->destroy();
        host->step.reset();
    }
}

TEST_F(ColourStepTest, LaterDropsReplaceTheColourTheSameColourLeavesTheDoughAndDoneIsMadeOnce) {
    auto s = ready();
    dragOut(1, dough_);
    run(1200);
    ASSERT_EQ(colorIdx(), 1);
    // Kept to compare with the hint after two more drops: the same object shows that Done was not
    // set up anew.
    const auto hint = s->doneHint;
    ASSERT_TRUE(hint);
    dragOut(1, dough_);
    // After the same 600 ms a new colour is still behind its visible mask, as the drop test shows,
    // so a hidden mask here means that no reveal was started.
    run(600);
    EXPECT_EQ(s->mianTuan->type, 2);
    EXPECT_FALSE(s->mianTuan->maskView->visible()) << "no reveal for the colour already shown";
    dragOut(2, dough_);
    run(1200);
    EXPECT_EQ(colorIdx(), 2);
    EXPECT_EQ(s->mianTuan->type, 3);
    EXPECT_TRUE(s->mianTuan->layers[2]->visible()) << "earlier colours stay beneath";
    EXPECT_EQ(s->doneHint, hint);
}

// The second drag takes only seven frames, so the first copy is still flying when the second is
// let go. Its drop 200 px off the centre is well within reach. Afterwards the later layer must lie
// on top and neither layer may keep a mask, though their reveals overlapped.
TEST_F(ColourStepTest, TwoCopiesInFlightBothBurstAndTheLaterOneWins) {
    auto s = ready();
    dragOut(2, dough_);
    dragOut(3, {dough_.x + 200, dough_.y});
    EXPECT_EQ(copiesIn(*s->view), 2);
    run(1300);
    EXPECT_EQ(colorIdx(), 3);
    EXPECT_EQ(s->mianTuan->type, 4);
    EXPECT_EQ(s->mianTuan->getChildIndex(s->mianTuan->layers[4].get()), s->mianTuan->numChildren() - 1);
    EXPECT_FALSE(s->mianTuan->layers[3]->mask);
    EXPECT_FALSE(s->mianTuan->layers[4]->mask);
}

TEST_F(ColourStepTest, ATapChangesNothingAndAPressMovedAlongTheListScrollsIt) {
    auto s = ready();
    h.tap(itemAt(2), 1);
    run(600);
    EXPECT_EQ(copiesIn(*s->view), 0);
    EXPECT_EQ(colorIdx(), 0);
    h.press(itemAt(3), 1);
    h.frames(1);
    // Five moves of 60 px, 300 in all, run along the list and never across it, so the press
    // scrolls and takes no copy out.
    for (int i = 1; i <= 5; ++i) {
        h.move({itemAt(3).x, itemAt(3).y - 60.0 * i}, 1);
        h.frames(1);
    }
    EXPECT_GT(s->objList->offset(), 100);
    h.release({itemAt(3).x, itemAt(3).y - 300}, 1);
    run(300);
    EXPECT_EQ(copiesIn(*s->view), 0);
}

TEST_F(ColourStepTest, DoneEndsTheStepKeepingTheColour) {
    auto s = ready();
    dragOut(3, dough_);
    run(1200);
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    h.tap({s->btnDone->x(), s->btnDone->y()}, 1);
    h.frames(1);
    // One frame after the tap the button is hidden and the end is logged, while COMPLETE is waited
    // for separately because it may come later.
    EXPECT_FALSE(s->btnDone->visible());
    EXPECT_TRUE(s->doneHint == nullptr || s->doneHint->isStopped());
    EXPECT_EQ(logs().back(), "马卡龙step2结束");
    EXPECT_TRUE(h.runUntil([&] { return completed; }, 400));
    EXPECT_EQ(colorIdx(), 3);
}

TEST_F(ColourStepTest, AColourLetGoBeforeDoneLandsAndIsKeptOneTakenAfterDoneVanishes) {
    auto s = ready();
    dragOut(3, dough_);
    run(1200);
    ASSERT_EQ(colorIdx(), 3);
    // A second finger carries a colour over the dough; the tap on Done lets
    // go of it (any finger's release drops) before Done ends the step, so it
    // is still flying when the step has ended.
    const engine::Point from = itemAt(2);
    h.press(from, 2);
    h.frames(1);
    h.move({from.x + 40, from.y}, 2);
    h.frames(1);
    for (int i = 1; i <= 4; ++i) {
        h.move({from.x + 40 + (dough_.x - from.x - 40) * i / 4, from.y + (dough_.y - from.y) * i / 4}, 2);
        h.frames(1);
    }
    ASSERT_EQ(copiesIn(*s->objList), 1) << "a colour is on its way";
    h.tap({s->btnDone->x(), s->btnDone->y()}, 1);
    h.frames(1);
    ASSERT_TRUE(s->hasEnded());
    EXPECT_EQ(colorIdx(), 3) << "not landed yet";
    // And a colour dragged out after Done.
    dragOut(1, dough_, 3);
    h.release(dough_, 2);
    // Looks after each single frame, so even a Done button that flashed up for one frame when the
    // late copy lands would be caught.
    for (int i = 0; i < 36; ++i) {
        h.frames(1);
        ASSERT_FALSE(s->btnDone->visible()) << "no Done comes back";
    }
    EXPECT_EQ(colorIdx(), 2) << "the colour let go before Done is the one kept";
    EXPECT_EQ(s->mianTuan->type, 3);
    EXPECT_EQ(copiesIn(*s->view), 0) << "the late copy burst, the one taken after Done vanished";
}

TEST_F(ColourStepTest, AStepEndedBeforeTheLastCopyLandsKeepsThatCopysColour) {
    auto s = ready();
    dragOut(1, dough_);
    run(1200);
    dragOut(3, dough_);
    h.tap({s->btnDone->x(), s->btnDone->y()}, 1);
    h.frames(1);
    // Ended and destroyed before the flight is over (a completion sound
    // shorter than the flight would do it).
    s->destroy();
    // No frame runs between destroy() and the check, so colouring 3 must be recorded without its
    // copy ever finishing the flight.
    host->step.reset();
    EXPECT_EQ(colorIdx(), 3);
}

}  // namespace
}  // namespace makalong_test
