// The recipe pages: the book's order with wrap-around, turns that block input
// and reveal the pages in the right order, and the choice of a dish.
#include <string>
#include <utility>
#include <vector>

#include "HallFixture.hpp"
#include "engine/display/TextField.hpp"
#include "game/core/Ticker.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/BookView.hpp"
#include "game/ui/ReceipView.hpp"

namespace hall_test {
namespace {

using game::ReceipView;
using Spread = std::pair<int, int>;  // left dish, right dish

// Drives the recipe pages with taps and frames, either as a view placed straight on the stage or
// inside the book that makes them. SetUp starts recording the JumpRecipe events that reach the
// stage and then opens a view whose entrance has ended. Tests read a dish as the frame number of a
// page's picture, and compare spreads before, during and after a turn. A turning view ignores
// taps, so a turn has to finish before the next one is asked for. Tests that make their own view
// or book remove the fixture's view first.
class BookPages : public FrontOfHouse {
protected:
    void SetUp() override {
        h.stage().addEventListener("JumpRecipe", [this](engine::Event& e) {
            auto* ex = e.as<game::ExEvent>();
            ASSERT_TRUE(ex);
            EXPECT_TRUE(ex->bubbles());
            // A jump without an int rid adds nothing, so a test that expects a dish then fails
            // when it compares the list.
            if (const int* rid = ex->field<int>("rid")) jumps.push_back(*rid);
        });
        open();
    }
    // A fresh page view on the stage, its entrance played.
    void open() {
        // Both views would be named "pages", and the tests find their parts by that path, so the
        // old one goes first.
        if (view) view->removeFromParent();
        view = add<ReceipView>("ReceipView", "pages");
        ASSERT_TRUE(view);
        ASSERT_TRUE(h.runUntil([&] { return view->isInited(); }, 30));
    }
    std::shared_ptr<engine::MovieClip> part(const std::string& path) { return at("pages/" + path); }
    // The dish number is the frame the picture clip stands on, and the name clip must stand on the
    // same one. On the first spread the right page has both on frame 1, which gives dish 1.
    int dish(const std::string& page) {
        int food = part(page + "/foodView")->currentFrame();
        EXPECT_EQ(part(page + "/nameView")->currentFrame(), food) << page;
        return food;
    }
    Spread shown() { return {dish("leftView"), dish("rightView")}; }
    // A tap that is ignored leaves isTurning() false, so the wait ends at once and nothing has
    // changed. Callers therefore check the spread or the page afterwards.
    void turn(bool next) {
        h.tap(next ? "pages/btnNext" : "pages/btnPrev");
        ASSERT_TRUE(h.runUntil([&] { return !view->isTurning(); }, 40));
    }

    std::shared_ptr<ReceipView> view;
    std::vector<int> jumps;
};

TEST_F(BookPages, OpensOnTheFirstSpreadWithNoLeaf) {
    EXPECT_EQ(view->pageId(), 1);
    EXPECT_EQ(shown(), Spread(3, 1));
    EXPECT_FALSE(part("left2Right")->visible());
    EXPECT_FALSE(part("right2Left")->visible());
    EXPECT_FALSE(view->isPlaying());
    EXPECT_FALSE(h.traced("ReceipView"));
}

TEST_F(BookPages, TurnsFollowTheBookOrderAndWrapBothWays) {
    const std::vector<Spread> spreads = {{3, 1}, {4, 2}, {5, 7}, {6, 9}, {8, 10}};
    for (int step = 1; step <= 5; ++step) {
        // The list starts at the spread the view opens on, so step 1 expects entry 1, and step 5
        // expects entry 5 % 5 = 0, the first spread again.
        turn(true);
        EXPECT_EQ(shown(), spreads[std::size_t(step % 5)]) << "forwards, step " << step;
    }
    EXPECT_EQ(view->pageId(), 1);
    turn(false);
    EXPECT_EQ(shown(), Spread(8, 10)) << "backwards from the first spread";
    // The turn before this loop wrapped from page 1 to page 5. The loop goes on from there: page 4
    // expects entry 3, (6, 9), and page 1 expects entry 0, (3, 1).
    for (int page = 4; page >= 1; --page) {
        turn(false);
        EXPECT_EQ(shown(), spreads[std::size_t(page - 1)]);
    }
    // Five turns forwards, one wrapping backwards and four more back make ten, with one sound for
    // each.
    EXPECT_EQ(countStarted("FX_FAN_SHU"), 10u);
}

TEST_F(BookPages, ForwardTurnRevealsUnderTheLeafAndBlocksInput) {
    h.tap("pages/btnNext");
    auto leaf = part("right2Left");
    EXPECT_TRUE(leaf->visible());
    // The turn goes from (3, 1) to (4, 2). The right page changes at once because the leaf covers
    // it; the left keeps dish 3 until the leaf has come down on it.
    EXPECT_EQ(shown(), Spread(3, 2)) << "the new right dish lies under the leaf at once";
    EXPECT_EQ(dish("right2Left"), 1) << "the leaf starts with the old right dish";
    EXPECT_FALSE(view->mouseChildren());

    h.tap("pages/btnNext");
    h.tap("pages/leftView");
    h.tap({960, 540});
    EXPECT_TRUE(jumps.empty());
    // The page number moves on when the turn starts, not when it ends. Still being 2 shows that
    // the second tap on the button did not count.
    EXPECT_EQ(view->pageId(), 2);
    EXPECT_EQ(countStarted("FX_FAN_SHU"), 1u);

    // Halfway the leaf swaps the old right dish, 1, for the new left dish, 4. The left page below
    // must still show 3 here, or the new dish would be seen before the leaf reaches it.
    ASSERT_TRUE(h.runUntil([&] { return leaf->currentFrame() >= ReceipView::LEAF_MIDDLE; }, 20));
    EXPECT_EQ(dish("right2Left"), 4) << "the back of the leaf";
    EXPECT_EQ(dish("leftView"), 3);
    ASSERT_TRUE(h.runUntil([&] { return !view->isTurning(); }, 20));
    EXPECT_EQ(leaf->currentFrame(), ReceipView::LEAF_END);
    EXPECT_EQ(shown(), Spread(4, 2));
    EXPECT_FALSE(leaf->visible());
    EXPECT_TRUE(view->mouseChildren());

    // The stopped leaf never runs its scripts again.
    h.frames(48);
    EXPECT_EQ(leaf->currentFrame(), ReceipView::LEAF_END);
    EXPECT_EQ(shown(), Spread(4, 2));
    EXPECT_FALSE(leaf->visible());
}

TEST_F(BookPages, BackwardTurnIsTheMirrorImage) {
    h.tap("pages/btnPrev");
    auto leaf = part("left2Right");
    EXPECT_TRUE(leaf->visible());
    // Going back from page 1 wraps to (8, 10). Here the left page changes at once and the right
    // keeps dish 1, while the leaf carries 3 on its front and 10 on its back.
    EXPECT_EQ(shown(), Spread(8, 1));
    EXPECT_EQ(dish("left2Right"), 3);
    ASSERT_TRUE(h.runUntil([&] { return leaf->currentFrame() >= ReceipView::LEAF_MIDDLE; }, 20));
    EXPECT_EQ(dish("left2Right"), 10);
    EXPECT_EQ(dish("rightView"), 1);
    ASSERT_TRUE(h.runUntil([&] { return !view->isTurning(); }, 20));
    EXPECT_EQ(shown(), Spread(8, 10));
    EXPECT_FALSE(leaf->visible());
}

TEST_F(BookPages, EveryDishCanBeChosenFromItsPage) {
    std::vector<int> expected;
    for (int page = 1; page <= 5; ++page) {
        for (const char* side : {"leftView", "rightView"}) {
            // A choice hides the view, so each of the ten choices needs a new one.
            open();
            // Page 1 needs no turn; page 3 needs two and arrives at (5, 7).
            for (int i = 1; i < page; ++i) turn(true);
            expected.push_back(dish(side));
            // The Ticker is paused by hand so that the check below can tell that choosing a dish
            // sets it running again.
            game::Ticker::getInstance().setPaused(true);
            h.tap(std::string("pages/") + side);
            EXPECT_FALSE(view->visible());
            EXPECT_FALSE(game::Ticker::getInstance().isPaused());
            // A tap after the choice must not send a second jump; an extra entry would make the
            // comparison of the lists fail.
            h.tap({960, 540});
        }
    }
    EXPECT_EQ(jumps, expected);
    EXPECT_EQ(expected, (std::vector<int>{3, 1, 4, 2, 5, 7, 6, 9, 8, 10}));
}

TEST_F(BookPages, NoTapsDuringTheEntrance) {
    view->removeFromParent();
    // open() is not used here, because it waits until the entrance is over, and the taps have to
    // come before that.
    view = add<ReceipView>("ReceipView", "pages");
    h.frames(2);
    h.tap("pages/rightView");
    h.tap("pages/btnNext");
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(countStarted("FX_FAN_SHU"), 0u);
    ASSERT_TRUE(h.runUntil([&] { return view->isInited(); }, 30));
    // The same tap now yields dish 1, so the silence before came from the entrance and not from a
    // tap that missed the page.
    h.tap("pages/rightView");
    EXPECT_EQ(jumps, std::vector<int>{1});
}

TEST_F(BookPages, EachOpeningOfTheBookMakesFreshPages) {
    view->removeFromParent();
    auto book = add<game::BookView>("BookView", "book");
    ASSERT_TRUE(book);
    h.frames(5);
    // Five frames pass without the book leaving frame 1, so it opens by show() and not by being on
    // the stage.
    EXPECT_EQ(book->currentFrame(), 1) << "made stopped";
    book->show();
    ASSERT_TRUE(h.runUntil([&] { return book->currentFrame() == game::BookView::OPEN_FRAME; }, 40));
    // This pointer is held to the end of the test. The first pages thus stay alive, and the second
    // ones cannot get the same address by chance.
    auto first = h.find<ReceipView>("book/receipView");
    ASSERT_TRUE(h.runUntil([&] { return first->isInited(); }, 30));
    h.tap("book/receipView/btnNext");
    h.frames(20);
    EXPECT_EQ(first->pageId(), 2);
    h.frames(10);
    EXPECT_EQ(book->currentFrame(), game::BookView::OPEN_FRAME) << "the open book stays open";

    book->show();
    ASSERT_TRUE(h.runUntil([&] { return book->currentFrame() == game::BookView::OPEN_FRAME; }, 40));
    auto second = h.find<ReceipView>("book/receipView");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    ASSERT_TRUE(h.runUntil([&] { return second->isInited(); }, 30));
    // The first pages were left on page 2, so page 1 here means that nothing was carried over.
    EXPECT_EQ(second->pageId(), 1);
}

// What a player sees on every frame of an opening and of a turn each way:
// the two pages never show one dish, and a page's title always names its
// picture.
TEST_F(BookPages, ThePagesNeverShowOneDishTwice) {
    view->removeFromParent();
    auto book = add<game::BookView>("BookView", "book");
    ASSERT_TRUE(book);
    int framesWithPages = 0;
    auto check = [&](const std::string& when) {
        auto left = h.find<engine::MovieClip>("book/receipView/leftView/foodView");
        auto right = h.find<engine::MovieClip>("book/receipView/rightView/foodView");
        // The pages may not be in the book yet on some frames of an opening. Those frames are
        // skipped and not counted.
        if (!left || !right) return;
        ++framesWithPages;
        EXPECT_NE(left->currentFrame(), right->currentFrame()) << when << ", book frame " << book->currentFrame();
        for (const char* page : {"leftView", "rightView"})
            EXPECT_EQ(at(std::string("book/receipView/") + page + "/nameView")->currentFrame(),
                      at(std::string("book/receipView/") + page + "/foodView")->currentFrame())
                << when << ", " << page;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        book->show();
        for (int f = 0; f < 40; ++f) {
            h.frames(1);
            check("opening " + std::to_string(opening));
        }
        auto pages = h.find<ReceipView>("book/receipView");
        ASSERT_TRUE(pages && pages->isInited());
        // The three turns go from page 1 to 2, back to 1 and on to 5, so the wrap-around is
        // covered too. The second opening then follows pages that were left on the last spread.
        for (const char* button : {"btnNext", "btnPrev", "btnPrev"}) {
            h.tap(std::string("book/receipView/") + button);
            // These frames must outlast a turn, or the next button would be tapped while input is
            // still blocked.
            for (int f = 0; f < 16; ++f) {
                h.frames(1);
                check(button);
            }
        }
    }
    // The turns alone give 2 * 3 * 16 = 96 frames, so more than 100 also requires frames from the
    // openings. Without this bound, pages that were never found would let the test pass.
    EXPECT_GT(framesWithPages, 100);
}

// The drawn leaves (shapes, texts, pictures) under `o` that show, in drawing order.
void drawnLeaves(const engine::DisplayObject& o, std::vector<const engine::DisplayObject*>& out) {
    // A hidden or fully transparent object drops out with everything below it, as its children are
    // not drawn either.
    if (!o.visible() || o.alpha() <= 0) return;
    auto* c = const_cast<engine::DisplayObject&>(o).asContainer();
    // A container without children counts as a leaf and is listed like a shape.
    if (!c || c->numChildren() == 0) {
        out.push_back(&o);
        return;
    }
    // Children are visited from back to front, and the search for the shape under a text relies on
    // that order.
    for (const auto& child : c->children()) drawnLeaves(*child, out);
}

// In every language each text of the open book (captions of the buttons, the
// hint, the dish names, the title) lies inside the shape it is drawn on, the
// topmost shape drawn before it under its middle: none straddles the edge of
// a page or of the cover, where it would stand half on one colour and half
// on another.
TEST_F(BookPages, EveryTextLiesInsideTheShapeItSitsOn) {
    for (int lang : {1, 2, 3}) {
        // The language is set before open(), so that the new view is made in it.
        game::GameData::lang = lang;
        open();
        // The list holds plain pointers into the current view. It is made anew after each open(),
        // which removes the view they would otherwise point into.
        std::vector<const engine::DisplayObject*> drawn;
        drawnLeaves(*view, drawn);
        int texts = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            auto* text = dynamic_cast<const engine::TextField*>(drawn[i]);
            if (!text || text->text().empty()) continue;
            ++texts;
            // All bounds are taken in stage coordinates, so objects with different parents can be
            // compared.
            const engine::Rect box = text->getBounds(&h.stage());
            const engine::Point middle{box.x + box.width / 2, box.y + box.height / 2};
            const engine::DisplayObject* under = nullptr;
            // Walks back from the object drawn just before the text: for i = 3 it tries 2, 1 and
            // 0. The first hit is the topmost one, and testing j before the decrement keeps the
            // unsigned index from running below 0. Other texts are passed over.
            for (std::size_t j = i; j-- > 0 && !under;)
                if (!dynamic_cast<const engine::TextField*>(drawn[j]) && drawn[j]->getBounds(&h.stage()).contains(middle))
                    under = drawn[j];
            ASSERT_TRUE(under) << "\"" << text->text() << "\" is drawn on nothing";
            const engine::Rect shape = under->getBounds(&h.stage());
            // The comparison is between bounding boxes, with half a unit of slack on each side for
            // rounding.
            EXPECT_TRUE(box.x >= shape.x - 0.5 && box.y >= shape.y - 0.5 && box.right() <= shape.right() + 0.5 &&
                        box.bottom() <= shape.bottom() + 0.5)
                << "\"" << text->text() << "\" (" << box.x << "," << box.y << " " << box.width << "x" << box.height
                << ") crosses the edge of " << under->name() << " (" << shape.x << "," << shape.y << " " << shape.width
                << "x" << shape.height << "), language " << lang;
        }
        // The count makes a text that is missing or empty fail here, where the loop above would
        // just pass over it.
        EXPECT_EQ(texts, 7) << "the title, and two names, two hints and two captions";
    }
}

}  // namespace
}  // namespace hall_test
