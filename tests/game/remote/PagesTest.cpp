// The parents' page and the more-games page as the resource manager makes
// them from the placeholder package: the app grid, the tap targets per
// platform, the cover carousel's timing and its resume after hide, links and
// scrolling.
#include <gtest/gtest.h>

#include "ResourceServer.hpp"

namespace {

using game::GameCenter;
using game::ParentCenter;
using remote_test::ServedTest;

// Opens the more-games page on a served package and keeps its main parts at hand. Each test calls
// open() itself, because the platform has to be chosen before the app starts.
class RemoteGameCenter : public ServedTest {
protected:
    // The manufacturer goes into the system capabilities at start, and the page's tap targets
    // differ by platform. The final assert stops early if the covers or the grid are missing.
    void open(const std::string& manufacturer = "Desktop Linux") {
        startServed(1920, 1080, manufacturer);
        ASSERT_TRUE(bringUp());
        page = GameCenter::getInstance();
        page->show();
        content = childOf(page->view(), "content");
        covers = std::dynamic_pointer_cast<engine::MovieClip>(childOf(content, "covers"));
        grid = childOf(content, "apps");
        ASSERT_TRUE(covers && grid);
    }
    std::shared_ptr<engine::DisplayObject> app(const std::string& name) { return childOf(grid, name); }
    // A tap on the item away from its download button (on its icon).
    void tapItemBody(const std::string& name) {
        // The point is measured from the item's top left corner on the stage, 120 in each
        // direction, and not from its middle.
        const engine::Rect r = app(name)->getBounds(&harness->stage());
        harness->tap(engine::Point{r.x + 120, r.y + 120});
    }
    std::vector<std::string> opened() { return urls->opened(); }

    std::shared_ptr<GameCenter> page;
    std::shared_ptr<engine::DisplayObject> content, grid;
    std::shared_ptr<engine::MovieClip> covers;
};

TEST_F(RemoteGameCenter, GridPlacesTheEntriesAndDropsTheRest) {
    open();
    // Entries app1, app4, app5: two columns, rows 394 apart.
    const std::pair<const char*, engine::Point> places[] = {{"app1", {0, 0}}, {"app4", {978, 0}}, {"app5", {0, 394}}};
    for (const auto& [name, at] : places) {
        ASSERT_TRUE(app(name)) << name;
        EXPECT_DOUBLE_EQ(app(name)->x(), at.x) << name;
        EXPECT_DOUBLE_EQ(app(name)->y(), at.y) << name;
        auto desc = std::dynamic_pointer_cast<engine::MovieClip>(childOf(app(name), "desc"));
        EXPECT_EQ(desc->currentFrame(), 1) << name;
    }
    EXPECT_EQ(grid->asContainer()->numChildren(), 3);
    for (const char* gone : {"app2", "app3", "app6"}) EXPECT_FALSE(app(gone)) << gone;
    // The rating bar follows the bottom of the grid, so its place depends on how many rows remain
    // after the unused items are dropped.
    EXPECT_DOUBLE_EQ(childOf(content, "rateView")->y(), grid->y() + grid->height());
    // The first cover shows the first entry's frame.
    EXPECT_EQ(covers->currentFrame(), 2);
}

// One platform and what a tap opens there. The friend PrintTo lets GoogleTest print a row by its
// name in failure messages.
struct TapRow {
    const char* name;
    const char* manufacturer;
    bool itemOpens, coverOpens;
    friend void PrintTo(const TapRow& r, std::ostream* os) { *os << r.name; }
};

class RemoteGameCenterTaps : public RemoteGameCenter, public ::testing::WithParamInterface<TapRow> {};

// Taps each target in turn and clears the recorded links in between, so every count belongs to a
// single tap. The item body and the cover depend on the platform, while the buttons open their
// links on both.
TEST_P(RemoteGameCenterTaps, TargetsFollowThePlatform) {
    const TapRow& r = GetParam();
    open(r.manufacturer);
    tapItemBody("app4");
    EXPECT_EQ(opened().size(), r.itemOpens ? 1u : 0u);
    if (r.itemOpens) {
        // app4 is the second entry and has id a2 in the reply, so the link ends in the id and not
        // in the item's name.
        EXPECT_EQ(opened().back(), "https://apps.example.org/a2");
    }
    urls->clear();

    tap(childOf(app("app5"), "dl"));
    ASSERT_EQ(opened().size(), 1u) << "the download button opens its app's link everywhere";
    EXPECT_EQ(opened().back(), "https://apps.example.org/a3");
    urls->clear();

    tap(covers);
    EXPECT_EQ(opened().size(), r.coverOpens ? 1u : 0u);
    urls->clear();
    tap(childOf(content, "btnDownload"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().back(), "https://apps.example.org/c1");
    urls->clear();

    tap(childOf(childOf(content, "rateView"), "btnRate"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().back(), "market://details?id=com.lumotavern.restaurant");
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteGameCenterTaps,
                         ::testing::Values(TapRow{"Android", "Android samsung", false, false},
                                           TapRow{"Elsewhere", "Desktop Linux", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteGameCenter, CarouselWaitsFiveSecondsAndFades) {
    open();
    harness->advanceMs(4900);
    EXPECT_EQ(page->step(), GameCenter::STEP_WAIT);
    EXPECT_DOUBLE_EQ(covers->alpha(), 1);
    // 5050 ms after opening, just beyond the five second wait.
    harness->advanceMs(150);
    EXPECT_EQ(page->step(), GameCenter::STEP_FADE_OUT);

    harness->advanceMs(400);
    // About 450 ms into the fade. The tolerance covers the exact moment the fade began, which
    // depends on frame steps.
    EXPECT_NEAR(covers->alpha(), 0.6, 0.1);
    EXPECT_EQ(page->curCoverId(), 0);
    // Linear to 0.2, then a snap to 0 and the next cover.
    harness->advanceMs(450);
    EXPECT_EQ(page->step(), GameCenter::STEP_FADE_IN);
    EXPECT_EQ(page->curCoverId(), 1);
    EXPECT_EQ(covers->currentFrame(), 3);
    EXPECT_LT(covers->alpha(), 0.2);

    // btnDownload follows the cover shown, also during a fade.
    tap(childOf(content, "btnDownload"));
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened().back(), "https://apps.example.org/c2");

    harness->advanceMs(1000);
    EXPECT_EQ(page->step(), GameCenter::STEP_WAIT);
    EXPECT_DOUBLE_EQ(covers->alpha(), 1);
    // The wait has been refilled: times() counts down from 5000, and only a little of it has been
    // used.
    EXPECT_GT(page->times(), 4800);

    // After the last cover comes the first again.
    harness->advanceMs(5000 + 900);
    EXPECT_EQ(page->curCoverId(), 0);
    EXPECT_EQ(covers->currentFrame(), 2);
}

TEST_F(RemoteGameCenter, HideStopsTheCarouselAndShowResumesIt) {
    open();
    harness->advanceMs(2000);
    const int left = page->times();
    // times() is the wait that is left: 5000 less 2000 is 3000, with 100 either way for frame
    // steps.
    EXPECT_LT(left, 3100);
    EXPECT_GT(left, 2900);
    tap(childOf(page->view(), "btnClose"));
    EXPECT_FALSE(page->view()->visible());
    EXPECT_FALSE(page->ticking());
    // Twice the full wait. If the page still ticked while hidden, both the time left and the step
    // would have changed.
    harness->advanceMs(10000);
    EXPECT_EQ(page->times(), left);
    EXPECT_EQ(page->step(), GameCenter::STEP_WAIT);

    page->show();
    // Stops 150 ms short of the remaining time, and the next advance goes 150 ms beyond it. The
    // wait therefore continues where it stopped and does not restart at five seconds.
    harness->advanceMs(left - 150);
    EXPECT_EQ(page->step(), GameCenter::STEP_WAIT);
    harness->advanceMs(300);
    EXPECT_EQ(page->step(), GameCenter::STEP_FADE_OUT);

    // Closed during a fade: the alpha stays as it was until the next show.
    harness->advanceMs(300);
    page->hide();
    const double alpha = covers->alpha();
    harness->advanceMs(2000);
    EXPECT_DOUBLE_EQ(covers->alpha(), alpha);
}

TEST_F(RemoteGameCenter, ShowScrollsBackToTheTop) {
    open();
    // Dragging up from the cover moves the content to a negative y. The second that follows lets
    // the movement settle.
    harness->drag(middleOf(covers), {960, 100}, 8);
    harness->advanceMs(1000);
    EXPECT_LT(content->y(), 0);
    page->hide();
    page->show();
    EXPECT_DOUBLE_EQ(content->y(), 0);
}

class RemoteParentCenter : public ServedTest {
protected:
    // Like the page above, this one is opened by the test itself, after the package has been
    // served and brought up.
    void open() {
        startServed();
        ASSERT_TRUE(bringUp());
        page = ParentCenter::getInstance();
        page->show();
        content = childOf(page->view(), "content");
        text = std::dynamic_pointer_cast<engine::MovieClip>(childOf(content, "contentView"));
        ASSERT_TRUE(text);
    }
    std::shared_ptr<ParentCenter> page;
    std::shared_ptr<engine::DisplayObject> content;
    std::shared_ptr<engine::MovieClip> text;
};

TEST_F(RemoteParentCenter, LinksOpenTheirAddressesAndBackCloses) {
    open();
    EXPECT_EQ(text->currentFrame(), 1);
    // Each key is both the name of the link's clip and the last part of its address, so a swapped
    // link fails here.
    for (const char* key : {"privacy", "terms", "contact"}) {
        urls->clear();
        tap(text->getChildByName(key));
        ASSERT_EQ(urls->opened().size(), 1u) << key;
        EXPECT_EQ(urls->opened().back(), std::string("https://example.org/") + key);
    }
    tap(page->view()->getChildByName("btnBack"));
    EXPECT_FALSE(page->view()->visible());
}

TEST_F(RemoteParentCenter, ScrollsWithinTheViewAndShowReturnsToTheTop) {
    open();
    // The content's lowest position puts the end of the page at the bottom of the 1080 stage. A
    // page 1500 high would give -420. The assert makes sure that there is something to scroll.
    const double lowest = 1080 - page->view()->height();
    ASSERT_LT(lowest, 0);
    // Two long drags up, each released on the page (a release off the page is
    // not heard): the second ends beyond the bound and springs back to it.
    for (int i = 0; i < 2; ++i) {
        harness->drag(engine::Point{960, 1000}, {960, 100}, 10);
        harness->advanceMs(1500);
    }
    EXPECT_NEAR(content->y(), lowest, 1e-6);
    // show() is called while the page is still open, and it must reset the scroll all the same.
    page->show();
    EXPECT_DOUBLE_EQ(content->y(), 0);
}

TEST_F(RemoteParentCenter, LaysOutOnResize) {
    open();
    game::ScreenSolution::getInstance().update(2400, 1080);
    // The content scales with the width, 2400 / 1920. The back button only moves, to x 148.75, and
    // keeps its size and its y.
    EXPECT_DOUBLE_EQ(content->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(page->view()->getChildByName("bg")->scaleX(), 1.25);
    auto back = page->view()->getChildByName("btnBack");
    EXPECT_DOUBLE_EQ(back->x(), 119 * 1.25);
    EXPECT_DOUBLE_EQ(back->y(), 113);
    EXPECT_DOUBLE_EQ(back->scaleX(), 1);
}

}  // namespace
