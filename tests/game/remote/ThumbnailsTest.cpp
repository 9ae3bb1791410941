// The top bar's column of app thumbnails, built from the resource package:
// how many items at which screen shape, where they stand, once only, and what
// a tap does on iOS and elsewhere.
#include <gtest/gtest.h>

#include "ResourceServer.hpp"
#include "game/events/ExEvent.hpp"

namespace {

using game::CrossPromo;
using remote_test::ServedTest;

// These tests load the resource package with the promo bar on the layer and check the column of
// items the bar builds from it. startServed comes first, and addBar may come before or after
// bringUp, since the column must appear in either order. Taps are judged through two records: the
// links opened, and the bar's click events kept in `events`.
class RemoteThumbs : public ServedTest {
protected:
    void addBar() {
        bar = CrossPromo::getInstance();
        layer->addChild(bar);
        bar->setVisible(true);
        bar->addEventListener(CrossPromo::CLICK_EFFECT, [this](engine::Event&) {
            // The text stores how many links were open when the event came, which turns the order
            // of the two into something a test can compare.
            events.push_back("CLICK_EFFECT after " + std::to_string(urls->opened().size()) + " links");
        });
    }
    std::shared_ptr<engine::DisplayObjectContainer> items() const { return bar->cpItemsLayer(); }
    // Items are named by entry index, and c0 stands at the bottom of the column.
    std::shared_ptr<engine::DisplayObject> item(int i) const { return items()->getChildByName("c" + std::to_string(i)); }

    std::shared_ptr<CrossPromo> bar;
    std::vector<std::string> events;
};

// `entries` is the number of thumbnails in the reply and `shown` the number the screen has room
// for.
struct ColumnRow {
    const char* name;
    double w, h;
    int entries;
    int shown;
    friend void PrintTo(const ColumnRow& r, std::ostream* os) { *os << r.name; }
};

class RemoteThumbColumn : public RemoteThumbs, public ::testing::WithParamInterface<ColumnRow> {};

TEST_P(RemoteThumbColumn, StandsInOneColumnWithEqualGaps) {
    const ColumnRow& r = GetParam();
    // The reply has to be in place before the manager asks for it, and its default would not have
    // the row's entry count.
    server.setInfo(remote_test::infoReply(server.packageUrl(), r.entries).dump());
    startServed(r.w, r.h);
    addBar();
    ASSERT_TRUE(bringUp());

    const auto& screen = game::ScreenSolution::getInstance();
    const double s = screen.scale;
    ASSERT_EQ(items()->numChildren(), r.shown);
    // The free height is shared out evenly above, below and between the items. On 2400 x 1080 the
    // scale is 1, so four items of 200 leave 280 for five gaps of 56; item 0 is centred at 1080 -
    // 56 - 100 = 924 and item 1 at 924 - 256 = 668.
    const double gap = (r.h - r.shown * 200 * s) / (r.shown + 1);
    for (int i = 0; i < r.shown; ++i) {
        auto it = std::dynamic_pointer_cast<engine::MovieClip>(item(i));
        ASSERT_TRUE(it) << i;
        EXPECT_EQ(it->symbolName(), i % 2 == 0 ? "TPL_CP1" : "TPL_CP2");
        // The position follows the horizontal scale, 1800 * 1.25 = 2250 on the wide phone, while
        // the size follows the uniform one.
        EXPECT_DOUBLE_EQ(it->x(), 1800 * screen.scaleX);
        EXPECT_NEAR(it->y(), r.h - gap - i * (200 * s + gap) - 100 * s, 1e-9) << i;
        EXPECT_DOUBLE_EQ(it->scaleX(), s);
        EXPECT_DOUBLE_EQ(bar->thumbInitScale(it.get()), s);
        EXPECT_FALSE(it->mouseChildren());
        // The entry's package clip sits at the origin of the item's `c`.
        auto c = it->getChild<engine::DisplayObjectContainer>("c");
        ASSERT_EQ(c->numChildren(), 1);
        // Pointers are compared: the item holds the very clip from the config, not a second one
        // made from the same symbol.
        EXPECT_EQ(c->getChildAt(0), game::ExternalResManager::getInstance().getCrossPromoConfig()[i].clip);
        EXPECT_DOUBLE_EQ(c->getChildAt(0)->x(), 0);
    }
    // A resize leaves the column alone.
    const double y0 = item(0)->y();
    // On the tablet rows this raises the uniform scale from about 1.07 to 1.42, so a column laid
    // out again would move.
    screen.getInstance().update(r.w * 1.5, r.h);
    EXPECT_DOUBLE_EQ(item(0)->y(), y0);
}

// With seven entries the screen shape limits the column to 4 or 5 items; with three, the entries
// themselves do.
INSTANTIATE_TEST_SUITE_P(Table, RemoteThumbColumn,
                         ::testing::Values(ColumnRow{"PhoneSeven", 2400, 1080, 7, 4},
                                           ColumnRow{"TabletSeven", 2048, 1536, 7, 5},
                                           ColumnRow{"PhoneThree", 1920, 1080, 3, 3},
                                           ColumnRow{"TabletThree", 2048, 1536, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteThumbs, BarArrivingAfterThePackageBuildsTheColumnOnce) {
    startServed();
    ASSERT_TRUE(bringUp());
    addBar();
    EXPECT_EQ(items()->numChildren(), 4);
    bar->removeFromParent();
    layer->addChild(bar);
    // Adding the bar again and calling the builder by hand must both find the column already
    // there, or the count would grow past 4.
    bar->initCrosspromos();
    EXPECT_EQ(items()->numChildren(), 4);
}

TEST_F(RemoteThumbs, TapOpensTheLinkThenSendsTheClickEffect) {
    startServed();
    addBar();
    ASSERT_TRUE(bringUp());
    tap(item(1));
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened().back(), "https://apps.example.org/t2");
    EXPECT_EQ(events, std::vector<std::string>{"CLICK_EFFECT after 1 links"});
    EXPECT_FALSE(game::ParentCheck::getInstance()->view()->visible());
}

TEST_F(RemoteThumbs, OnIosTheGateStandsBeforeTheLink) {
    startServed(1920, 1080, "iOS Apple", "iPhone OS 17 arm64");
    addBar();
    ASSERT_TRUE(bringUp());
    tap(item(0));
    EXPECT_TRUE(urls->opened().empty());
    EXPECT_TRUE(game::ParentCheck::getInstance()->view()->visible());
    // The click event does not wait for the gate: it is sent at the tap, with no link open yet.
    EXPECT_EQ(events, std::vector<std::string>{"CLICK_EFFECT after 0 links"});
    passGate();
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened().back(), "https://apps.example.org/t1");
}

TEST_F(RemoteThumbs, SecondTapRestartsThePulseFromTheBaseScale) {
    // This screen gives a base scale of about 1.07, so a pulse that returned to a plain 1 would be
    // noticed.
    startServed(2048, 1536);
    addBar();
    ASSERT_TRUE(bringUp());
    auto it = item(2);
    const double base = bar->thumbInitScale(it.get());
    tap(it);
    harness->advanceMs(300);
    EXPECT_NEAR(it->scaleX(), base * 1.1, base * 0.02);
    tap(it);
    // The tap itself puts the scale back, before the clock moves. A pulse started from the
    // enlarged size would take that as its base and leave the item too big.
    EXPECT_DOUBLE_EQ(it->scaleX(), base);
    harness->advanceMs(200);
    EXPECT_GT(it->scaleX(), base);
    EXPECT_LT(it->scaleX(), base * 1.1);
    harness->advanceMs(500);
    EXPECT_DOUBLE_EQ(it->scaleX(), base);
}

TEST_F(RemoteThumbs, LinksOfOtherSchemesAreNotOpened) {
    auto reply = remote_test::infoReply(server.packageUrl());
    // The link is refused at the tap and not at load time, so the package still becomes ready and
    // the click event is still sent.
    reply["info"]["t1"]["link"] = "file:///etc/passwd";
    server.setInfo(reply.dump());
    startServed();
    addBar();
    ASSERT_TRUE(bringUp());
    tap(item(0));
    EXPECT_TRUE(urls->opened().empty());
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
