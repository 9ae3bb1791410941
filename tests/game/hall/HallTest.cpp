// The hall: a customer's whole road with a scripted dish result, the plate for
// each of the ten dishes, the reaction chosen from the flags, the reward and
// the next customer.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "HallFixture.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/system/Alert.hpp"
#include "game/clips/AnimalClip.hpp"
#include "game/controller/Customer.hpp"
#include "game/events/ExEvent.hpp"
#include "game/ui/BookView.hpp"
#include "game/ui/ReceipView.hpp"

namespace hall_test {
namespace {

using game::GameData;

// Drives a real Hall on the headless stage through the order the game uses: start, a tap on the
// door, the book, destroy and prepare4Task, prepareShangCai, shangCai, then the reward and the
// exit. The helpers below wrap stretches of that road, and tests that do not care about the door
// set customerIdx and begin at cook. GameData is static state shared by the hall and the tests, so
// a choice or flag has to be written before the step whose result depends on it. Later fixtures
// build on this one to run tables of cases or to inspect the picture after each frame.
class HallRoad : public FrontOfHouse {
protected:
    void SetUp() override {
        hall = add<game::Hall>("Hall", "hall");
        ASSERT_TRUE(hall);
        // Recipe choices are collected at the stage, in order of arrival. An event without an int
        // field rid adds nothing, so a test that compares jumps would notice it as a missing
        // entry.
        h.stage().addEventListener("JumpRecipe", [this](engine::Event& e) {
            if (const int* rid = e.as<game::ExEvent>()->field<int>("rid")) jumps.push_back(*rid);
        });
    }

    std::shared_ptr<engine::MovieClip> door() { return at("hall/door"); }
    // Asks the controller afresh on each call, because a new customer brings a new clip and a
    // stored pointer would go on showing the old one.
    std::shared_ptr<engine::MovieClip> animal() { return hall->customer()->customer(); }
    std::shared_ptr<engine::MovieClip> plate(const char* part) { return at(std::string("hall/disk/") + part); }
    std::shared_ptr<engine::MovieClip> money() { return at("hall/moneyView"); }
    // Uses find instead of at, since the pages do not exist until the book has opened: at would
    // record a test failure for each null, while callers here poll until the pages appear.
    std::shared_ptr<game::ReceipView> pages() { return h.find<game::ReceipView>("hall/bookView/receipView"); }

    // Brings a customer of the kind to the door, taps it in and waits for the
    // book to be ready for taps.
    void bringAndOrder(int kind) {
        // The pages of an earlier customer are remembered so that they cannot satisfy the wait
        // below. Holding the pointer also keeps that object alive, so new pages cannot turn up at
        // the same address and look like the old ones.
        auto before = pages();
        // start() takes the next kind from the back of this list, so a list of one fixes who
        // comes.
        GameData::customerIdxs = {kind};
        hall->start();
        h.tap("hall/door");
        // A failed ASSERT returns from this helper alone; the calling test carries on with its
        // next line.
        ASSERT_TRUE(h.runUntil([&] { return pages() && pages() != before && pages()->isInited(); }, 400));
    }

    // The game's part between the order and the serving.
    void cook(int foodId) {
        GameData::foodIdx = foodId;
        // destroy() goes first, as when the player leaves for a recipe: it also cancels a walk-in
        // that is still pending. The reaction flags survive this helper, so tests may set them
        // before or after it.
        hall->destroy();
        hall->prepare4Task();
    }

    // Serves, waits for the end of the wipe and returns the frames it took.
    int serveAndEat() {
        hall->prepareShangCai();
        hall->shangCai();
        int n = 0;
        // The limit of 200 frames turns a wipe that does not finish into a failed check after the
        // loop instead of a hang. If eating is already over, the result is 0.
        while (hall->isEating() && n < 200) {
            h.frames(1);
            ++n;
        }
        EXPECT_FALSE(hall->isEating());
        return n;
    }

    bool rewardShowing() { return money()->visible() && at("hall/teXiao")->visible(); }

    // At the 24 frames a second that the macaron test reckons with, the default limit is 25
    // seconds of engine time.
    bool waitFor(const std::function<bool()>& pred, int maxFrames = 600) { return h.runUntil(pred, maxFrames); }

    std::shared_ptr<game::Hall> hall;
    std::vector<int> jumps;
};

TEST_F(HallRoad, StartState) {
    EXPECT_EQ(door()->currentFrame(), 1);
    EXPECT_FALSE(at("hall/selectReceip")->visible());
    // The money is hidden by its scale at the start, not by its visible flag, which is why later
    // waits look at the scale as well.
    EXPECT_EQ(money()->scaleX(), 0);
    EXPECT_EQ(plate("content")->currentFrame(), game::Hall::EMPTY_PLATE);
    EXPECT_EQ(plate("disk")->currentFrame(), game::Hall::EMPTY_PLATE);
    EXPECT_EQ(plate("maskView")->currentFrame(), 1);
    EXPECT_FALSE(plate("maskView")->visible());
    EXPECT_FALSE(at("hall/teXiao")->visible());
    EXPECT_FALSE(at("hall/teXiao")->isPlaying());
    EXPECT_EQ(at<game::BookView>("hall/bookView")->currentFrame(), 1);
    EXPECT_FALSE(h.traced("Hall:"));
}

TEST_F(HallRoad, SkipButtonInTheCustomerViewIsHiddenAndTakesNoPress) {
    int skips = 0;
    h.stage().addEventListener("Skip", [&](engine::Event&) { ++skips; });
    bringAndOrder(2);
    auto skip = at("hall/customerView/skipBtn");
    ASSERT_TRUE(skip) << "built and placed over every customer";
    EXPECT_FALSE(skip->visible()) << "a dormant piece never shows";
    // The bounds are measured although the button is hidden, and the tap goes to their centre as a
    // point: a box at x 100 with width 40 is tapped at x 120. Whatever lies there gets the tap, as
    // it would from a player.
    auto box = skip->getBounds(&h.stage());
    h.tap(engine::Point{box.x + box.width / 2, box.y + box.height / 2});
    h.frames(2);
    EXPECT_EQ(skips, 0);
}

TEST_F(HallRoad, DoorWalkInOrderAndBook) {
    GameData::customerIdxs = {4, 2};
    hall->start();
    EXPECT_EQ(GameData::customerIdx, 2);
    // From {4, 2} the last entry is taken: kind 2 comes now and {4} is left for the next start.
    EXPECT_EQ(GameData::customerIdxs, std::vector<int>{4});
    EXPECT_EQ(door()->currentFrame(), 2);
    EXPECT_FALSE(at("hall/customerView")->visible());
    EXPECT_EQ(animal()->symbolName(), "狗动画_140");
    EXPECT_EQ(animal()->currentFrame(), 1);
    h.frames(3);
    EXPECT_TRUE(at("hall/door/waiting")->isPlaying());

    h.tap("hall/door");
    EXPECT_EQ(countStarted("sd_door"), 1u);
    EXPECT_EQ(door()->currentFrame(), 3);
    EXPECT_FALSE(door()->mouseEnabled());
    EXPECT_TRUE(at("hall/customerView")->visible());
    h.tap("hall/door");
    EXPECT_EQ(countStarted("sd_door"), 1u) << "the open door takes no tap";
    h.frames(3);
    shoot("hall-customer-at-door.png");

    // The walk starts 0.8 s after the tap (the first frame at or after it).
    h.frames(15);
    EXPECT_FALSE(animal()->isPlaying());
    h.frames(2);
    EXPECT_TRUE(animal()->isPlaying());
    EXPECT_EQ(animal()->currentLabel(), "walk");

    auto book = at<game::BookView>("hall/bookView");
    ASSERT_TRUE(waitFor([&] { return book->currentFrame() > 1; }, 200));
    // ANIMALS counts from zero and kinds from one, so kind 2 is row 1.
    EXPECT_EQ(animal()->currentFrame(), game::AnimalClip::ANIMALS[1].order);
    EXPECT_FALSE(animal()->isPlaying());
    EXPECT_EQ(door()->currentFrame(), 1);
    ASSERT_TRUE(waitFor([&] { return pages() && pages()->isInited(); }, 60));
    EXPECT_EQ(book->currentFrame(), game::BookView::OPEN_FRAME);
    EXPECT_FALSE(book->isPlaying());
    shoot("book-open.png");

    // The right page stands for recipe 1; the left page, used by other tests, gives recipe 3.
    h.tap("hall/bookView/receipView/rightView");
    EXPECT_EQ(jumps, std::vector<int>{1});
}

TEST_F(HallRoad, CustomersComeInTheShuffledOrderThenAtRandom) {
    GameData::customerIdxs = {3, 1, 5, 2, 4};
    std::vector<int> kinds;
    // Five rounds empty the list from the back, which turns {3, 1, 5, 2, 4} into 4, 2, 5, 1, 3.
    // The other seven draw at random, so just their range can be checked. Calling start() again
    // without serving simply replaces the customer.
    for (int i = 0; i < 12; ++i) {
        hall->start();
        kinds.push_back(GameData::customerIdx);
        EXPECT_EQ(animal()->symbolName(), game::AnimalClip::ANIMALS[std::size_t(GameData::customerIdx - 1)].symbol);
    }
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 5), (std::vector<int>{4, 2, 5, 1, 3}));
    for (std::size_t i = 5; i < kinds.size(); ++i) {
        EXPECT_GE(kinds[i], 1);
        EXPECT_LE(kinds[i], 5);
    }
}

TEST_F(HallRoad, RecipeChangeCancelsAPendingWalkIn) {
    GameData::customerIdxs = {1};
    hall->start();
    h.tap("hall/door");
    hall->destroy();
    // Two seconds are well past the 0.8 s delay of the walk, so a timer that outlived destroy()
    // would have set the animal moving by now.
    h.advanceMs(2000);
    EXPECT_FALSE(animal()->isPlaying());
    EXPECT_EQ(animal()->currentFrame(), 1);
}

// The plate for each food id: which frames the dish's result clips show.
struct PlateCase {
    int foodId;
    const char* dish;
    // A child may be a path of its own: with dish "mkl" and part "mkl1/baseView" the test looks up
    // hall/disk/content/mkl/mkl1/baseView.
    std::vector<std::pair<const char*, int>> parts;  // child of the dish, frame
};

class PlateTable : public HallRoad, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateTable, ShowsTheDishAsTheStepsLeftIt) {
    const PlateCase& c = GetParam();
    // The values for the whole table are set in each case, before the dish is served, and a case
    // then checks its own parts. For pizza, pizzaJiang 3 must show as frame 3 of "jiang" and
    // pizzaType 5 as frame 5 of "decos".
    GameData::shala_jiangliao = 2;
    GameData::pizzaJiang = 3;
    GameData::pizzaType = 5;
    GameData::beafType = 2;
    GameData::soapType = 3;
    GameData::yimianType = 2;
    GameData::budingType = 9;
    GameData::xueYuType = 3;
    GameData::macoType = 2;
    GameData::mkl_colorIdx = 4;
    GameData::mkl_jiangliao = {3, 1, 2};
    GameData::mkl_decos = {8, 2, 5};
    // Food 1 shows a picture instead of clip frames, so it needs a bitmap here. Its list of parts
    // is empty and the loop below checks nothing for it; the plate frames and the wipe still
    // count.
    GameData::cake = std::make_shared<engine::BitmapData>(100, 80, true, 0xFFF29BB8);
    GameData::customerIdx = 1;
    cook(c.foodId);
    hall->prepareShangCai();
    EXPECT_EQ(animal()->currentLabel(), "wait");
    // The plate's frames are numbered by food id, so the id itself is the expected frame for both
    // the dish and the disk under it.
    EXPECT_EQ(plate("content")->currentFrame(), c.foodId);
    EXPECT_EQ(plate("disk")->currentFrame(), c.foodId);
    EXPECT_EQ(plate("maskView")->currentFrame(), 1);
    for (const auto& [part, frame] : c.parts)
        EXPECT_EQ(at(std::string("hall/disk/content/") + c.dish + "/" + part)->currentFrame(), frame) << part;
    EXPECT_FALSE(h.traced("Hall:"));

    // The wipe masks the dish while it plays and leaves an empty plate.
    hall->shangCai();
    EXPECT_EQ(plate("content")->mask, plate("maskView"));
    h.frames(2);
    EXPECT_TRUE(plate("maskView")->isPlaying());
    while (hall->isEating()) h.frames(1);
    EXPECT_EQ(plate("maskView")->currentFrame(), plate("maskView")->totalFrames());
    EXPECT_FALSE(plate("maskView")->isPlaying());
    EXPECT_EQ(plate("content")->currentFrame(), game::Hall::EMPTY_PLATE);
    EXPECT_EQ(plate("disk")->currentFrame(), game::Hall::EMPTY_PLATE);
    // The mask must be taken off again at the end, or the next dish on this plate would be cut by
    // the finished wipe.
    EXPECT_EQ(plate("content")->mask, nullptr);
}

// For the macarons one colour, 4, covers the base and cover views, while the fillings {3, 1, 2}
// and the decorations {8, 2, 5} are dealt out by position: mkl1 gets 3 and 8, mkl2 gets 1 and 2,
// mkl3 gets 2 and 5.
INSTANTIATE_TEST_SUITE_P(
    TenDishes, PlateTable,
    // clang-format off
    ::testing::Values(PlateCase{3, "shala", {{"jiang", 2}}},
                      PlateCase{4, "pizza", {{"jiang", 3}, {"decos", 5}}},
                      PlateCase{5, "beaf", {{"jiangliao", 2}}},
                      PlateCase{6, "soap", {{"tiaoliao", 3}}},
                      PlateCase{7, "yimian", {{"jiang", 2}}},
                      PlateCase{8, "buding", {{"decos", 9}}},
                      PlateCase{9, "xueYu", {{"jiang", 3}}},
                      PlateCase{10, "maco", {{"jiang", 2}}},
                      PlateCase{2, "mkl", {{"mkl1/baseView", 4}, {"mkl2/coverView", 4}, {"mkl1/jiangliao", 3},
                                           {"mkl2/jiangliao", 1}, {"mkl3/jiangliao", 2}, {"mkl1/decos", 8},
                                           {"mkl2/decos", 2}, {"mkl3/decos", 5}}},
                      PlateCase{1, "cake", {}}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.dish); });

TEST_F(HallRoad, MacaronsVanishOneBySecondApart) {
    GameData::mkl_colorIdx = 4;
    GameData::mkl_jiangliao = {3, 1, 2};
    GameData::mkl_decos = {8, 2, 5};
    cook(2);
    const double t0 = h.nowMs();
    hall->prepareShangCai();
    // A value of -1 means not gone yet. Each slot is written once, on the first frame that finds
    // the macaron at alpha 0, so later frames cannot move the time.
    std::vector<double> gone(3, -1);
    // 120 frames are 5 seconds, enough to see the last fade at about 3 seconds.
    for (int f = 0; f < 120; ++f) {
        h.frames(1);
        for (int i = 0; i < 3; ++i) {
            auto m = at("hall/disk/content/mkl/mkl" + std::to_string(i + 1));
            if (gone[std::size_t(i)] < 0 && m->alpha() == 0) gone[std::size_t(i)] = h.nowMs() - t0;
        }
    }
    // The fades start 1.00, 2.01 and 3.02 s in (the sequence starts on the
    // frame after the call); each shows on the first frame after it ended.
    const double frame = 1000.0 / 24;
    // The first time may be late by two frames, one for the start of the sequence and one for the
    // frame that shows the result, hence about 84 ms of slack. In the gaps below the late start
    // cancels out and one frame is enough.
    EXPECT_NEAR(gone[0], 1000, 2 * frame + 1);
    EXPECT_NEAR(gone[1] - gone[0], 1010, frame + 1);
    EXPECT_NEAR(gone[2] - gone[1], 1010, frame + 1);
}

TEST_F(HallRoad, CakePictureHangsCentredAtHalfSize) {
    GameData::cake = std::make_shared<engine::BitmapData>(240, 180, true, 0xFFF29BB8);
    GameData::cakeAt = {-130, -210};  // the snapshot's place in the cake canvas
    cook(1);
    hall->prepareShangCai();
    auto holder = at("hall/disk/content/cake");
    ASSERT_EQ(holder->numChildren(), 1);
    auto pic = std::dynamic_pointer_cast<engine::Bitmap>(holder->getChildAt(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bitmapData, GameData::cake);
    EXPECT_EQ(pic->scaleX(), 0.5);
    EXPECT_EQ(pic->scaleY(), 0.5);
    // A width of 240 at half size is 120, so -60 centres it. The x of cakeAt, -130, plays no part,
    // while its y of -210 is used as it is, without halving.
    EXPECT_EQ(pic->x(), -60);
    EXPECT_EQ(pic->y(), -210);  // the picture keeps its own height above the plate
    EXPECT_TRUE(pic->smoothing);
}

// The reaction: mustard over chili over happy; girls' voices for kinds 1-3.
struct ReactionCase {
    int kind;
    bool laJiao, jieMe;
    const char* label;
    const char* voice;
    const char* exit;
};

class Reactions : public HallRoad, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reactions, FollowTheFlagsAndTheKind) {
    const ReactionCase& c = GetParam();
    GameData::customerIdx = c.kind;
    cook(8);
    // The flags are set after the cooking and before the meal, since the reaction is picked when
    // the eating ends.
    GameData::hasLaJiao = c.laJiao;
    GameData::hasJieMe = c.jieMe;
    serveAndEat();
    EXPECT_EQ(animal()->currentLabel(), c.label);
    EXPECT_EQ(countStarted(c.voice), 1u);
    // The expected voice is skipped and the remaining seven must stay silent, so a second voice
    // started alongside the right one fails the test too.
    for (const char* other : {"fx_happy_1", "fx_happy_2", "fx_happy_3", "fx_happy_5", "fx_lajiao_girl",
                              "fx_lajiao_boy", "fx_jiemo_girl", "fx_jiemo_boy"})
        if (std::string(other) != c.voice) {
            EXPECT_EQ(countStarted(other), 0u) << other;
        }
    EXPECT_EQ(times("FX_EAT", engine::sound::SoundEvent::Kind::Started).size(), 1u);
    // The sound may end by being stopped or by running out, and either is fine. Adding both counts
    // and asking for 1 means the single start has been closed exactly once.
    EXPECT_EQ(times("FX_EAT", engine::sound::SoundEvent::Kind::Stopped).size() +
                  times("FX_EAT", engine::sound::SoundEvent::Kind::Ended).size(),
              1u)
        << "nothing of the eating sound is left";

    // Visibility alone would not do, because the money stands at scale zero before it grows.
    ASSERT_TRUE(waitFor([&] { return money()->visible() && money()->scaleX() > 0; }));
    EXPECT_EQ(animal()->currentLabel(), c.exit);
    EXPECT_TRUE(at("hall/teXiao")->visible());
    EXPECT_TRUE(at("hall/teXiao")->isPlaying());
    // 600 ms cover the growth of the money, so it must be at full scale now.
    h.advanceMs(600);
    EXPECT_EQ(money()->scaleX(), 1);
    EXPECT_EQ(h.alerts().shown().size(), 1u) << "the rating prompt is asked for";
    ASSERT_TRUE(waitFor([&] { return hall->isCustomerGone(); }));
    EXPECT_FALSE(animal()->isPlaying());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Flags, Reactions,
    ::testing::Values(ReactionCase{1, false, false, "happy", "fx_happy_1", "leave"},
                      ReactionCase{2, false, false, "happy", "fx_happy_2", "leave"},
                      ReactionCase{3, false, false, "happy", "fx_happy_3", "leave"},
                      ReactionCase{4, false, false, "happy", "fx_happy_5", "leave"},
                      ReactionCase{5, false, false, "happy", "fx_happy_5", "leave"},
                      ReactionCase{3, true, false, "lajiao", "fx_lajiao_girl", "leaveAngry"},
                      ReactionCase{4, true, false, "lajiao", "fx_lajiao_boy", "leaveAngry"},
                      ReactionCase{1, false, true, "jieme", "fx_jiemo_girl", "leaveAngry"},
                      ReactionCase{5, true, true, "jieme", "fx_jiemo_boy", "leaveAngry"}),
    [](const auto& info) { return std::string(info.param.label) + "_customer" + std::to_string(info.param.kind); });
// clang-format on

// Whether `a` is drawn after (above) `b`: the later of the two children of
// their nearest common ancestor holding them.
bool drawnAbove(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    auto chain = [](const engine::DisplayObject& o) {
        std::vector<const engine::DisplayObject*> up;
        // Inserting at the front puts the root first, so two chains from the same stage agree from
        // index 0 up to the point where they part.
        for (const engine::DisplayObject* p = &o; p; p = p->parent()) up.insert(up.begin(), p);
        return up;
    };
    const auto ca = chain(a), cb = chain(b);
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // Also false when both are the same object. Callers that expect true therefore fail on objects
    // from different trees or nested in one another, rather than getting an order that means
    // nothing.
    if (i == 0 || i == ca.size() || i == cb.size()) return false;  // unrelated, or one holds the other
    const auto* parent = ca[i - 1]->asContainer();
    // For hall/disk and hall/customerView the chains part right below the hall, so the hall's
    // child indexes of those two decide, however deep the compared objects lie beneath them.
    return parent->getChildIndex(ca[i]) > parent->getChildIndex(cb[i]);
}

// Seen by the player: visible and not faded out, itself and every parent.
bool shows(const engine::DisplayObject& o) {
    // Hiding a parent hides what it holds, so the walk goes up to the root and one invisible or
    // fully faded link is enough to answer false.
    for (const engine::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

// The stage bounds of what shows of `o`: the union of its visible leaves.
std::optional<engine::Rect> shownBounds(const engine::DisplayObject& o, const engine::Stage& stage) {
    // Looks at the object and what is below it, not at its parents; the tests ask shows() first to
    // cover those.
    if (!o.visible() || o.alpha() <= 0) return std::nullopt;
    auto* c = const_cast<engine::DisplayObject&>(o).asContainer();
    // A container without children is measured like a leaf, by its own bounds.
    if (!c || c->numChildren() == 0) {
        auto b = o.getBounds(&stage);
        return b.isEmpty() ? std::nullopt : std::optional<engine::Rect>(b);
    }
    // Beginning with no rectangle keeps the result empty when no child shows, and the first
    // visible child sets the union by itself, with no stray origin point in it.
    std::optional<engine::Rect> all;
    for (const auto& child : c->children())
        if (auto b = shownBounds(*child, stage)) all = all ? all->united(*b) : *b;
    return all;
}

// Whenever the open book is not up, the closed book stands on the shelf:
// before the first order, after the choice of a recipe and for every later
// customer until its book opens out of the shelf again.
TEST_F(HallRoad, TheClosedBookStandsOnItsShelfWheneverTheOpenBookIsNotUp) {
    auto book = at<game::BookView>("hall/bookView");
    auto shelf = at<engine::DisplayObject>("hall/shelf");
    const auto shelfBounds = shelf->getBounds(&h.stage());
    // The book on the shelf: one closed book showing, standing on the board.
    auto shelved = [&](const std::string& when) {
        int standing = 0;
        // The book may hold either child or lack it at a given frame, so a missing one is passed
        // over. The count afterwards demands exactly one, which rules out two closed books at once
        // as well as none.
        for (const char* name : {"closed", "shelved"}) {
            auto b = book->getChildByName(name);
            if (!b || !shows(*b)) continue;
            ++standing;
            const auto r = *shownBounds(*b, h.stage());
            // The book's lower edge has to meet the shelf's upper edge within 6 units, and the
            // next two checks keep it between the shelf's ends.
            EXPECT_NEAR(r.bottom(), shelfBounds.y, 6) << name << " stands on the shelf, " << when;
            EXPECT_GE(r.x, shelfBounds.x) << when;
            EXPECT_LE(r.right(), shelfBounds.right()) << when;
        }
        EXPECT_EQ(standing, 1) << "closed books on the shelf, " << when;
        auto open = pages();
        EXPECT_FALSE(open && shows(*open)) << when;
    };
    shelved("before the first customer");
    for (int kind : {2, 4}) {
        GameData::customerIdxs = {kind};
        hall->start();
        shelved("customer " + std::to_string(kind) + " at the door");
        h.tap("hall/door");
        // The wait ends strictly between the first frame and the open one, so the checks below see
        // the book in the middle of its opening.
        ASSERT_TRUE(waitFor([&] { return book->currentFrame() > 1 && book->currentFrame() < game::BookView::OPEN_FRAME; }, 300));
        for (const char* name : {"closed", "shelved"}) {
            auto b = book->getChildByName(name);
            EXPECT_FALSE(b && shows(*b)) << name << ": the book opens out of the shelf";
        }
        ASSERT_TRUE(waitFor([&] { return pages() && pages()->isInited(); }, 60));
        h.tap("hall/bookView/receipView/leftView");
        shelved("after the choice of customer " + std::to_string(kind));
        cook(3);
        shelved("while customer " + std::to_string(kind) + "'s dish is cooked");
        hall->prepareShangCai();
        hall->shangCai();
        // The limit is doubled here because the wait spans the wipe, the reaction and the whole
        // exit.
        ASSERT_TRUE(waitFor([&] { return hall->isCustomerGone(); }, 1200));
    }
}

// On every frame of a customer's road, each speech bubble and name tag that
// shows is covered by nothing of the table, the plate, the money and the
// book (it lies above what it meets); the figure (body and name tag) is gone
// while the open book covers it, and the served dish is in front of it.
class TalkLayering : public HallRoad, public ::testing::WithParamInterface<int> {
protected:
    // The talk parts that show now: the bubbles ("say_...") and the name tag.
    std::vector<std::shared_ptr<engine::DisplayObject>> talkShowing() {
        std::vector<std::shared_ptr<engine::DisplayObject>> out;
        auto a = animal();
        // Bubbles are direct children of the animal clip, recognised by their prefix: rfind with
        // position 0 matches at the start of the name and nowhere else. The name tag hangs in the
        // customer's figure and is looked up separately.
        for (const auto& c : a->children())
            if (c->name().rfind("say_", 0) == 0 && shows(*c)) out.push_back(c);
        if (auto figure = hall->customerFigure()) {
            auto tag = figure->asContainer()->getChildByName("name");
            EXPECT_TRUE(tag) << a->symbolName() << " has no name tag";
            if (tag && shows(*tag)) out.push_back(tag);
        }
        return out;
    }
    // Most checks here sit inside conditions and loops, so they could pass by not running. The
    // counters rise next to them, and the tests demand a minimum at the end to prove that the
    // situations really came up.
    void checkFrame(const std::string& when) {
        if (hall->isEating())
            for (const auto& talk : talkShowing())
                if (talk->name() == "name") {
                    ++eatingFrames;
                    EXPECT_FALSE(talk->getBounds(&h.stage()).intersects(at("hall/disk/content")->getBounds(&h.stage())))
                        << "the name tag hides the dish being eaten, frame " << animal()->currentFrame();
                }
        for (const auto& talk : talkShowing()) {
            ++talkFrames;
            const auto talkBounds = talk->getBounds(&h.stage());
            // A bubble shows whole or not at all: never cut by the room's wall
            // as its customer walks out.
            if (talk->name() != "name") {
                // Measured in the hall's own coordinates because ROOM is given in them; the
                // comparisons with covers use stage coordinates on both sides.
                const auto inRoom = talk->getBounds(hall.get());
                EXPECT_TRUE(inRoom.x >= game::Hall::ROOM.x && inRoom.right() <= game::Hall::ROOM.right() &&
                            inRoom.y >= game::Hall::ROOM.y && inRoom.bottom() <= game::Hall::ROOM.bottom())
                    << talk->name() << " cut by the room's edge at " << inRoom.x << ".." << inRoom.right() << " "
                    << when << ", frame " << animal()->currentFrame();
                if (talk->name().rfind("say_leave", 0) == 0) ++leavingFrames;
            }
            for (const char* cover : {"hall/table", "hall/disk", "hall/moneyView", "hall/bookView"}) {
                auto coverObj = at<engine::DisplayObject>(cover);
                // A cover counts by its visible parts, so an invisible piece of the table or book
                // does not seem to lie over a bubble.
                auto coverBounds = shows(*coverObj) ? shownBounds(*coverObj, h.stage()) : std::nullopt;
                if (!coverBounds || !coverBounds->intersects(talkBounds)) continue;
                ++metCovers;
                EXPECT_TRUE(drawnAbove(*talk, *coverObj))
                    << talk->name() << " under " << cover << " " << when << ", frame " << animal()->currentFrame();
            }
        }
        if (content()->currentFrame() != game::Hall::EMPTY_PLATE) {
            EXPECT_TRUE(drawnAbove(*at<engine::DisplayObject>("hall/disk"), *at<engine::DisplayObject>("hall/customerView")))
                << "the served dish is behind the customer, " << when;
        }
        // The growing cover is opaque: it never shows the figure through.
        if (auto cover = at<game::BookView>("hall/bookView")->getChildByName("opening"); cover && shows(*cover)) {
            auto coverBounds = shownBounds(*cover, h.stage());
            // The figure's place is taken even while it is hidden. That way coverFrames also rises
            // on the frames where the figure is correctly gone, which are the ones this check
            // wants to see.
            const auto figureBounds = hall->customerFigure()->getBounds(&h.stage());  // shown or not
            if (coverBounds && coverBounds->intersects(figureBounds)) {
                ++coverFrames;
                EXPECT_FALSE(shows(*hall->customerFigure()))
                    << "the figure over the opening cover, book frame " << at<game::BookView>("hall/bookView")->currentFrame();
            }
        }
        auto pagesNow = pages();
        if (pagesNow && shows(*pagesNow) && at<game::BookView>("hall/bookView")->currentFrame() ==
                                                  game::BookView::OPEN_FRAME) {
            ++bookFrames;
            EXPECT_FALSE(shows(*hall->customerFigure())) << "the figure over the open book, " << when;
            bool bubble = false;
            auto title = at<engine::DisplayObject>("hall/bookView/receipView/bg/title");
            // At the open frame the order bubble has to be present and clear of the title; other
            // talk parts are left out of this check.
            for (const auto& talk : talkShowing()) {
                if (talk->name() != "say_order") continue;
                bubble = true;
                EXPECT_FALSE(talk->getBounds(&h.stage()).intersects(title->getBounds(&h.stage())))
                    << "the order hides the book's title, " << when;
            }
            EXPECT_TRUE(bubble) << "the order is not shown over the open book, " << when;
        }
    }
    void framesChecked(int n, const std::string& when) {
        for (int i = 0; i < n; ++i) {
            // Moving one frame at a time lets the checks see states that last a single frame,
            // which a longer step would jump over.
            h.frames(1);
            checkFrame(when);
        }
    }
    std::shared_ptr<engine::MovieClip> content() { return at("hall/disk/content"); }
    int talkFrames = 0, bookFrames = 0, eatingFrames = 0, metCovers = 0, coverFrames = 0, leavingFrames = 0;
};

TEST_P(TalkLayering, BubbleAndNameTagStayAboveTheBookAndTheTable) {
    const int kind = GetParam();
    GameData::customerIdxs = {kind};
    hall->start();
    h.tap("hall/door");
    framesChecked(260, "walking in and ordering");
    ASSERT_TRUE(pages() && pages()->isInited());
    // 24 frames are one second at this stage's rate.
    EXPECT_GT(bookFrames, 24) << "the book was open for a second";
    EXPECT_GT(coverFrames, 6) << "the cover grew over the customer";
    h.tap("hall/bookView/receipView/leftView");
    ASSERT_EQ(jumps, std::vector<int>{3});
    cook(3);
    EXPECT_TRUE(shows(*hall->customerFigure())) << "the figure is back for the serving";
    hall->prepareShangCai();
    hall->shangCai();
    framesChecked(700, "eating, reacting and leaving");
    EXPECT_TRUE(hall->isCustomerGone());
    // This counts talk parts, not frames: a frame that shows both a bubble and the name tag adds
    // two. That is how more than 900 can come out of 260 + 700 frames even if talk is missing from
    // some.
    EXPECT_GT(talkFrames, 900);
    EXPECT_GT(eatingFrames, 40);
    EXPECT_GT(metCovers, 24) << "the bubbles passed over the book";
}

// Both exits, happy and angry, say their word whole until the customer
// nears the wall, and the bubble goes before it would be cut.
TEST_P(TalkLayering, TheExitsBubbleStaysWholeInsideTheRoom) {
    for (bool angry : {false, true}) {
        GameData::customerIdxs = {GetParam()};
        // Written on both passes, so the calm pass starts from a known false and the second one
        // from true.
        GameData::hasLaJiao = angry;
        hall->start();
        h.tap("hall/door");
        ASSERT_TRUE(h.runUntil([&] { return pages() && pages()->isInited(); }, 400));
        h.tap("hall/bookView/receipView/leftView");
        cook(3);
        hall->prepareShangCai();
        hall->shangCai();
        // Cleared so that the first pass cannot supply the bubble frames the second one has to
        // show.
        leavingFrames = 0;
        // The prefix matches both "leave" and "leaveAngry"; which of them came is compared
        // afterwards, so a wrong exit gives a clear message instead of a timeout.
        ASSERT_TRUE(h.runUntil([&] { return animal()->currentLabel().rfind("leave", 0) == 0; }, 600));
        const std::string exit = animal()->currentLabel();
        EXPECT_EQ(exit, angry ? "leaveAngry" : "leave");
        framesChecked(200, exit);
        EXPECT_TRUE(hall->isCustomerGone());
        EXPECT_GT(leavingFrames, 24) << "the " << exit << " bubble showed for a second";
        h.press("hall/moneyView");
        h.release("hall/moneyView");
    }
}

// The served dish shows whole beside the waiting customer's name tag, for
// every dish the plate holds a clip of its own for.
TEST_P(TalkLayering, NameTagLeavesEveryServedDishFree) {
    GameData::customerIdx = GetParam();
    // Food 1 is left out because the cake is a picture hung into its holder, not a clip.
    for (int food = 2; food <= 10; ++food) {
        cook(food);
        hall->prepareShangCai();
        h.frames(1);
        auto tag = hall->customerFigure()->asContainer()->getChildByName("name");
        ASSERT_TRUE(tag);
        EXPECT_FALSE(tag->getBounds(&h.stage()).intersects(at("hall/disk/content")->getBounds(&h.stage())))
            << "food " << food << ": the dish's top at " << at("hall/disk/content")->getBounds(&h.stage()).y
            << ", the tag's bottom at " << tag->getBounds(&h.stage()).bottom();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TalkLayering, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "customer" + std::to_string(info.param); });

// The next customer needs the money press and the exit, in either order.
TEST_F(HallRoad, NextCustomerAfterMoneyThenLeave) {
    GameData::customerIdx = 1;
    cook(3);
    serveAndEat();
    ASSERT_TRUE(waitFor([&] { return rewardShowing(); }));
    // A few frames let the money grow from zero, since at scale zero it takes no press.
    h.frames(3);
    // The next kind is put in the list before the press, as the hall may call the next customer at
    // any moment once both conditions are met.
    GameData::customerIdxs = {5};
    h.press("hall/moneyView");
    h.release("hall/moneyView");
    EXPECT_TRUE(hall->isRewardPicked());
    EXPECT_FALSE(money()->visible());
    EXPECT_FALSE(at("hall/teXiao")->visible());
    EXPECT_FALSE(at("hall/teXiao")->isPlaying());
    EXPECT_EQ(countStarted("fx_collect_money"), 1u);
    EXPECT_EQ(door()->currentFrame(), 1) << "the customer has not left yet";
    ASSERT_TRUE(waitFor([&] { return door()->currentFrame() == 2; }));
    EXPECT_EQ(GameData::customerIdx, 5);
    // Both marks are cleared for the new customer; left set, they would let the hall move on
    // before this one has paid and gone.
    EXPECT_FALSE(hall->isRewardPicked());
    EXPECT_FALSE(hall->isCustomerGone());
}

TEST_F(HallRoad, NextCustomerAfterLeaveThenMoney) {
    GameData::customerIdx = 2;
    cook(7);
    GameData::hasLaJiao = true;
    serveAndEat();
    ASSERT_TRUE(waitFor([&] { return hall->isCustomerGone(); }));
    h.frames(24);
    EXPECT_EQ(door()->currentFrame(), 1) << "the money has not been taken";
    GameData::customerIdxs = {3};
    // The customer has already left, so the press is the last condition and the door changes
    // within this very call, with no release or frame in between.
    h.press("hall/moneyView");
    EXPECT_EQ(door()->currentFrame(), 2);
    EXPECT_EQ(GameData::customerIdx, 3);
    EXPECT_EQ(animal()->currentFrame(), 1);
}

TEST_F(HallRoad, MoneyAtScaleZeroTakesNoPress) {
    h.press({1410, 640});
    h.release({1410, 640});
    EXPECT_FALSE(hall->isRewardPicked());
    // Calling this directly shows the reward without a customer; two frames later the money has
    // begun to grow and a press at the same point counts.
    hall->showRewards();
    h.frames(2);
    h.press({1410, 640});
    EXPECT_TRUE(hall->isRewardPicked()) << "the money takes presses while it grows";
}

TEST_F(HallRoad, LeavingTheStageStopsTheWipeForGood) {
    GameData::customerIdx = 4;
    cook(5);
    hall->prepareShangCai();
    hall->shangCai();
    h.frames(6);
    // Noted before the removal, so the later check can allow one more frame at most and tell a
    // halted wipe from one that played on.
    const int frame = plate("maskView")->currentFrame();
    hall->removeFromParent();
    h.frames(100);
    EXPECT_FALSE(hall->isEating());
    // The hall is off the stage, so paths from the stage no longer reach it; the mask is found
    // through the hall's own children, which the fixture's pointer keeps alive.
    auto mask = hall->getChild<engine::MovieClip>("disk")->getChild<engine::MovieClip>("maskView");
    EXPECT_FALSE(mask->isPlaying());
    EXPECT_LE(mask->currentFrame(), frame + 1);
    // fx_happy_5 is the happy voice for kind 4, so its absence shows that the end of the wipe was
    // not acted on.
    EXPECT_EQ(countStarted("fx_happy_5"), 0u);
    EXPECT_EQ(hall->customer()->customer()->currentLabel(), "eat");
}

TEST_F(HallRoad, WholeRoadTwice) {
    // Two customers in a row, each fully served: the second book is a fresh one.
    std::shared_ptr<game::ReceipView> first;
    for (int round = 0; round < 2; ++round) {
        bringAndOrder(round == 0 ? 3 : 5);
        // Keeping the first pages alive makes the later comparison sound, because new pages cannot
        // be given the address of freed ones.
        if (round == 0) first = pages();
        EXPECT_NE(pages(), nullptr);
        EXPECT_EQ(pages()->pageId(), 1);
        if (round == 1) {
            EXPECT_NE(pages(), first) << "each opening makes new pages";
        }
        h.tap("hall/bookView/receipView/leftView");
        ASSERT_EQ(jumps.size(), std::size_t(round + 1));
        EXPECT_EQ(jumps.back(), 3);
        // The rid sent by the page is passed on as the food id, so choosing recipe 3 leads to food
        // 3 on the plate.
        cook(jumps.back());
        GameData::shala_jiangliao = 1;
        serveAndEat();
        ASSERT_TRUE(waitFor([&] { return rewardShowing(); }));
        h.advanceMs(500);
        h.press("hall/moneyView");
        // The press comes while the customer may still be walking out, so the door is awaited, not
        // checked at once. The next round then calls start() with its own kind.
        ASSERT_TRUE(waitFor([&] { return door()->currentFrame() == 2; }));
    }
}

}  // namespace
}  // namespace hall_test
