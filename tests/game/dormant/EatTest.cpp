/*
 * Drives the eating scene through whole runs on a headless stage and checks what it shows, plays,
 * logs and reports. A test sets the static GameData fields, calls start() and steps frames: the
 * plate slides in, the animal eats, reacts and leaves, and one "EatEvent" ends the run. The
 * fixture gathers those events and the animal's labels, while sounds and analytics are read back
 * from the base fixture's logs. Further tests cover reports out of turn, destruction at two
 * stages, and how each dish's stored results appear on the plate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DormantFixture.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "game/ui/Eat.hpp"
#include "game/vo/GameData.hpp"

namespace dormant_test {
namespace {

using game::Eat;
using game::GameData;

// The eating scene on the stage inside a parent that counts every "EatEvent"
// it hears (the scene's event must not bubble to it).
class EatFixture : public DormantFixture {
protected:
    // The base SetUp must come first: it loads the library and binds the clip classes, which the
    // scene needs when it is created. The scene is built here, before a test sets its GameData
    // values, so the tests rely on start() reading them.
    void SetUp() override {
        DormantFixture::SetUp();
        parent = std::make_shared<engine::Sprite>();
        h.stage().addChild(parent);
        eat = Eat::create();
        ASSERT_TRUE(eat);
        parent->addChild(eat);
        // Keeps the action of each report in order, so the size of the list also shows whether the
        // scene reported more than once. A failed ASSERT in here leaves just the listener, not the
        // test.
        eat->addEventListener(Eat::EAT_EVENT, [this](engine::Event& e) {
            auto* ex = e.as<game::ExEvent>();
            ASSERT_TRUE(ex);
            actions.push_back(ex->action());
        });
        // Stays at 0 as long as the event does not bubble, since the parent is the scene's direct
        // ancestor.
        parent->addEventListener(Eat::EAT_EVENT, [this](engine::Event&) { ++heardByParent; });
    }

    // Frames until the scene reports, recording the animal's label on each.
    bool runToEnd(int maxFrames = 200) {
        // Steps frames until the first report has arrived. The limit of 200 frames is about 8.3 s
        // at 24 frames a second, so a scene that gets stuck makes the caller's ASSERT fail instead
        // of hanging the test.
        return h.runUntil(
            [this] {
                if (eat->animal()) {
                    std::string l = eat->animal()->currentLabel();
                    // A label is added when it differs from the last one, so many frames on "eat"
                    // give one entry and a happy run reads eat, happy, leave.
                    if (labels.empty() || labels.back() != l) labels.push_back(l);
                }
                return !actions.empty();
            },
            maxFrames);
    }

    std::shared_ptr<engine::Sprite> parent;
    std::shared_ptr<Eat> eat;
    std::vector<std::string> actions;
    // The animal's labels in the order they were passed, without repeats in a row; filled by
    // runToEnd() alone.
    std::vector<std::string> labels;
    int heardByParent = 0;
};

// One run: the customer and dish to set, the two flags that choose the reaction, and the labels
// expected on the animal and in the analytics.
struct RunCase {
    int customer;
    int food;
    bool jieMe;
    bool laJiao;
    const char* reaction;
    const char* exit;
    const char* reactionLabel;  // analytics
};

class EatRun : public EatFixture, public ::testing::WithParamInterface<RunCase> {};

// Follows one customer from the plate's entry to the exit, checking at each phase that nothing
// belonging to a later phase has begun.
TEST_P(EatRun, PlateSlidesInReactionAndExitFollowTheFlagsOneEatEvent) {
    const RunCase& c = GetParam();
    GameData::customerIdx = c.customer;
    GameData::foodIdx = c.food;
    GameData::hasJieMe = c.jieMe;
    GameData::hasLaJiao = c.laJiao;

    eat->start();
    ASSERT_TRUE(eat->animal());
    auto customer = eat->getChild<engine::MovieClip>("customer");
    // The customer clip has one frame per animal, numbered from 1 like customerIdx, and the animal
    // is the first child on that frame.
    EXPECT_EQ(customer->currentFrame(), c.customer);
    EXPECT_EQ(eat->animal(), std::dynamic_pointer_cast<engine::MovieClip>(customer->getChildAt(0)));
    EXPECT_EQ(eat->animal()->currentLabel(), "eat");
    // The animal already stands on its eating pose but must wait there until the plate arrives.
    EXPECT_FALSE(eat->animal()->isPlaying());
    EXPECT_EQ(eat->plate()->getChild<engine::MovieClip>("content")->currentFrame(), c.food);
    EXPECT_DOUBLE_EQ(eat->plate()->x(), Eat::PLATE_START_X);
    EXPECT_EQ(analytics(), std::vector<std::string>{"客人开始吃"});

    // The plate overshoots the table on its way in, then rests there; only
    // then does the eating sound start and the animal play on.
    double furthest = eat->plate()->x();
    // The checks run before each step, so they hold for every frame seen in PlateIn. The time
    // limit ends the loop if the plate never arrives, and the check on the time below then fails.
    while (eat->phase() == Eat::Phase::PlateIn && h.nowMs() < 2000) {
        EXPECT_EQ(count(soundsStarted(), "FX_EAT"), 0);
        EXPECT_FALSE(eat->animal()->isPlaying());
        h.frames(1);
        furthest = std::max(furthest, eat->plate()->x());
    }
    // The first term is the one frame that SetUp already ran; the plate's travel time comes on
    // top. The tolerance is one frame and 1 ms, because arrival can be noticed only on a frame.
    EXPECT_NEAR(h.nowMs(), 1000.0 / 24 + Eat::PLATE_SEC * 1000, 1000.0 / 24 + 1);
    // The furthest position is sampled once a frame, so the overshoot must be wide enough to show
    // by more than 10 units at that rate.
    EXPECT_GT(furthest, Eat::PLATE_TABLE_X + 10);
    EXPECT_DOUBLE_EQ(eat->plate()->x(), Eat::PLATE_TABLE_X);
    EXPECT_EQ(count(soundsStarted(), "FX_EAT"), 1);
    EXPECT_TRUE(eat->animal()->isPlaying());

    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(actions, std::vector<std::string>{Eat::COMPLETE});
    EXPECT_EQ(heardByParent, 0) << "EatEvent does not bubble";
    // Compares the last two labels, because the list begins with the eating itself: "eat", then
    // for the first case "happy" and "leave".
    EXPECT_EQ((std::vector<std::string>(labels.end() - 2, labels.end())),
              (std::vector<std::string>{c.reaction, c.exit}));
    EXPECT_EQ(count(soundsStopped(), "FX_EAT"), 1);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"客人开始吃", c.reactionLabel, "客人离开"}));
    EXPECT_FALSE(eat->animal()->isPlaying());

    // The other exit's report frame is never reached: still one event. The
    // plate has left for the far side.
    h.frames(120);
    // 120 frames are 5 s, time enough for an animal that had kept playing to run into the other
    // exit's report.
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_DOUBLE_EQ(eat->plate()->x(), Eat::PLATE_GONE_X);
}

// The four cases cover every combination of the two flags. With both set, hasJieMe wins: the last
// case expects "jieme" and not "lajiao". Either flag leads to the angry exit.
INSTANTIATE_TEST_SUITE_P(Flags, EatRun,
                         ::testing::Values(RunCase{1, 3, false, false, "happy", "leave", "吃的很开心"},
                                           RunCase{4, 5, false, true, "lajiao", "leaveAngry", "吃到辣椒"},
                                           RunCase{5, 9, true, false, "jieme", "leaveAngry", "吃到芥末"},
                                           RunCase{2, 4, true, true, "jieme", "leaveAngry", "吃到芥末"}),
                         [](const auto& info) {
                             // Builds names such as "happy_customer1_food3". Test names must be
                             // unique, and "jieme" occurs twice, so the reaction alone would not
                             // do.
                             const RunCase& c = info.param;
                             return std::string(c.reaction) + "_customer" + std::to_string(c.customer) + "_food" +
                                    std::to_string(c.food);
                         });

TEST_F(EatFixture, ReportsOutOfTurnChangeNothing) {
    GameData::customerIdx = 3;
    GameData::foodIdx = 5;
    eat->start();
    // Sends the same bubbling event from the animal that its frame scripts send, so a report can
    // arrive at a moment the timeline would not produce.
    auto report = [this](const char* action) {
        game::ExEvent e("CustomerEvent", game::ExEvent::Object{{"action", std::string(action)}}, true);
        eat->animal()->dispatchEvent(e);
    };
    // While the plate still comes in, an exit or a reaction report is no
    // reason to end, and the eating is not over before it began.
    report("LeaveComplete");
    report("HappyComplete");
    report("EatComplete");
    EXPECT_EQ(eat->phase(), Eat::Phase::PlateIn);
    EXPECT_TRUE(actions.empty());
    // The one label is the one sent at the start; a report that was wrongly accepted would have
    // added a reaction or an exit.
    EXPECT_EQ(analytics().size(), 1u);
    // The ignored reports must not have spoiled the run either: it still goes through to its
    // single event.
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(actions.size(), 1u);
    // After the end, a late report sends nothing more.
    report("LeaveComplete");
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(EatFixture, NeverStartedSceneSendsNothing) {
    // Built and left alone, as the game loop does: no sound, label or event.
    h.frames(200);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(count(soundsStarted(), "FX_EAT"), 0);
    EXPECT_EQ(eat->getChild<engine::MovieClip>("customer")->isPlaying(), false);
    // Without start() the plate keeps its neutral frame, whatever GameData holds.
    EXPECT_EQ(eat->plate()->getChild<engine::MovieClip>("content")->currentFrame(), Eat::NEUTRAL_DISH);
}

TEST_F(EatFixture, DestroyMidRunEndsItSilently) {
    GameData::customerIdx = 1;
    GameData::foodIdx = 3;
    eat->start();
    // The plate is in, the animal eats.
    ASSERT_TRUE(h.runUntil([this] { return eat->phase() == Eat::Phase::Eating; }, 30));
    // The second call checks that destroying twice is harmless: the sound is still stopped once.
    eat->destroy();
    eat->destroy();
    EXPECT_FALSE(eat->animal()->isPlaying());
    EXPECT_EQ(count(soundsStopped(), "FX_EAT"), 1);
    // Longer than the rest of the run would take, so a report from a leftover script or timer
    // would show up.
    h.frames(200);
    EXPECT_TRUE(actions.empty());
}

TEST_F(EatFixture, DestroyBeforeTheEatingLeavesAnotherEatingSoundAlone) {
    // The hall's own eating sound plays under the same id.
    game::SoundCtrller::getInstance()->showFxNow("FX_EAT");
    GameData::customerIdx = 1;
    GameData::foodIdx = 3;
    eat->start();
    // Two frames set the plate moving but leave it far from the table, so the scene has not
    // started its own sound yet.
    h.frames(2);
    ASSERT_EQ(eat->phase(), Eat::Phase::PlateIn);
    eat->destroy();
    // Sounds are stopped by id, so a stop sent from here would have silenced the hall's sound as
    // well.
    EXPECT_EQ(count(soundsStopped(), "FX_EAT"), 0);
    h.frames(48);
    // The one start is the hall's. The 48 frames are 2 s, and a plate still moving would have
    // arrived in that time and added a second.
    EXPECT_EQ(count(soundsStarted(), "FX_EAT"), 1) << "the plate never arrives once destroyed";
}

// The dish's result clips, each at the frame its GameData field holds.
struct PlateCase {
    int food;
    std::vector<std::pair<std::string, int>> parts;  // path below the plate content -> frame
};

class EatPlate : public EatFixture, public ::testing::WithParamInterface<PlateCase> {};

// Walks down the display tree by child names split at "/". For "mkl/mkl1/jiangliao" the names
// start at 0, 4 and 9, and the last one, with no slash after it, ends the loop. The result is null
// when a name is missing, when a step on the way is not a container, or when the object found is
// not a MovieClip.
std::shared_ptr<engine::MovieClip> clipAtPath(std::shared_ptr<engine::DisplayObject> from, const std::string& path) {
    std::size_t start = 0;
    while (from && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        auto* c = from->asContainer();
        from = c ? c->getChildByName(name) : nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return std::dynamic_pointer_cast<engine::MovieClip>(from);
}

// Sets the results of all these dishes at once and checks the clips of the one being served. None
// of the values is 1, so a clip left on its first frame fails the check.
TEST_P(EatPlate, ShowsTheResultsOfTheDish) {
    const PlateCase& c = GetParam();
    GameData::customerIdx = 2;
    GameData::foodIdx = c.food;
    GameData::shala_jiangliao = 2;
    GameData::pizzaJiang = 3;
    GameData::pizzaType = 5;
    GameData::beafType = 3;
    GameData::soapType = 2;
    GameData::yimianType = 3;
    GameData::budingType = 9;
    GameData::xueYuType = 2;
    GameData::macoType = 3;
    eat->start();
    auto content = eat->plate()->getChild<engine::MovieClip>("content");
    for (const auto& [path, frame] : c.parts) {
        auto clip = clipAtPath(content, path);
        // The path is printed on failure, as one dish may have several clips to check.
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->currentFrame(), frame) << path;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dishes, EatPlate,
                         ::testing::Values(PlateCase{3, {{"shala/content/jiang", 2}}},
                                           PlateCase{4, {{"pizza/jiang", 3}, {"pizza/content", 5}}},
                                           PlateCase{5, {{"beaf/content/jiang", 3}}},
                                           PlateCase{6, {{"soap/content/liao", 2}}},
                                           PlateCase{7, {{"yimian/content/jiang", 3}}},
                                           PlateCase{8, {{"buding/content/decos", 9}}},
                                           PlateCase{9, {{"xueYu/content/jiang", 2}}},
                                           PlateCase{10, {{"maco/content/juan1/jiang", 3},
                                                          {"maco/content/juan2/jiang", 3}}}),
                         [](const auto& info) { return "food" + std::to_string(info.param.food); });
// clang-format on

TEST_F(EatFixture, MacaronsShowTheirColoursFillingsDecorationsThenVanishOneBySecond) {
    // Each macaron takes its filling and decoration from its own place in the lists, the first
    // from index 0, while the single colour applies to the base and cover of all three.
    GameData::customerIdx = 1;
    GameData::foodIdx = 2;
    GameData::mkl_colorIdx = 4;
    GameData::mkl_jiangliao = {3, 1, 2};
    GameData::mkl_decos = {7, 2, 5};
    // Taken before start(), as the clock already stands one frame in after SetUp.
    const double t0 = h.nowMs();
    eat->start();
    auto content = eat->plate()->getChild<engine::MovieClip>("content");
    std::vector<std::shared_ptr<engine::MovieClip>> mkl;
    for (int i = 1; i <= 3; ++i) {
        std::string m = "mkl/mkl" + std::to_string(i);
        mkl.push_back(clipAtPath(content, m));
        ASSERT_TRUE(mkl.back());
        EXPECT_EQ(clipAtPath(content, m + "/baseView")->currentFrame(), 4);
        EXPECT_EQ(clipAtPath(content, m + "/coverView")->currentFrame(), 4);
        EXPECT_EQ(clipAtPath(content, m + "/jiangliao")->currentFrame(), GameData::mkl_jiangliao[i - 1]);
        EXPECT_EQ(clipAtPath(content, m + "/decos")->currentFrame(), GameData::mkl_decos[i - 1]);
    }
    // Gone by: the first 1.01 s, the second 2.02 s, the third 3.03 s after the start.
    auto goneAt = [&](int k) {
        while (mkl[k]->alpha() > 0 && h.nowMs() - t0 < 5000) h.frames(1);
        // Returns the time since the start at which the macaron was first seen fully transparent,
        // or about 5000 if it never was, which fails the check.
        return h.nowMs() - t0;
    };
    // One frame of tolerance, since the time is read once a frame: 1010 ms falls between frames 24
    // (1000 ms) and 25 (about 1042 ms), so the first macaron is seen gone at about 1042.
    const double frame = 1000.0 / 24;
    EXPECT_NEAR(goneAt(0), 1010, frame);
    // The next macaron must still be visible when the one before it has gone, which shows that
    // they vanish in turn.
    EXPECT_GT(mkl[1]->alpha(), 0);
    EXPECT_NEAR(goneAt(1), 2020, frame);
    EXPECT_GT(mkl[2]->alpha(), 0);
    EXPECT_NEAR(goneAt(2), 3030, frame);
}

// With one filling and no decorations, the first macaron gets filling 3 and the third stays on
// frame 1. The colour does not come from a list, so it still reaches the third.
TEST_F(EatFixture, ShortMacaronListsLeaveTheMissingPartsAlone) {
    GameData::customerIdx = 1;
    GameData::foodIdx = 2;
    GameData::mkl_colorIdx = 2;
    GameData::mkl_jiangliao = {3};
    GameData::mkl_decos = {};
    eat->start();
    auto content = eat->plate()->getChild<engine::MovieClip>("content");
    EXPECT_EQ(clipAtPath(content, "mkl/mkl1/jiangliao")->currentFrame(), 3);
    EXPECT_EQ(clipAtPath(content, "mkl/mkl3/jiangliao")->currentFrame(), 1);
    EXPECT_EQ(clipAtPath(content, "mkl/mkl3/baseView")->currentFrame(), 2);
}

TEST_F(EatFixture, CakePictureIsMaskedByItsLayer) {
    GameData::customerIdx = 1;
    GameData::foodIdx = 1;
    GameData::cake = std::make_shared<engine::BitmapData>(200, 120, true, 0xFFCC8844);
    eat->start();
    auto layer = clipAtPath(eat->plate()->getChild<engine::MovieClip>("content"), "cake");
    ASSERT_TRUE(layer);
    std::shared_ptr<engine::Bitmap> picture;
    // Finds the picture by its type among the layer's children.
    for (const auto& child : layer->children())
        if (auto b = std::dynamic_pointer_cast<engine::Bitmap>(child)) picture = b;
    ASSERT_TRUE(picture);
    // Compares pointers: the scene shows the very bitmap stored in GameData, not a copy.
    EXPECT_EQ(picture->bitmapData, GameData::cake);
    EXPECT_EQ(picture->mask, layer->getChildByName("maskView"));
}

TEST_F(EatFixture, SpaghettiSauceIsWipedByItsPlayingMask) {
    GameData::customerIdx = 1;
    GameData::foodIdx = 7;
    eat->start();
    auto content = eat->plate()->getChild<engine::MovieClip>("content");
    auto wipe = clipAtPath(content, "yimian/maskView");
    auto dish = clipAtPath(content, "yimian/content");
    ASSERT_TRUE(wipe && dish);
    // The mask is a clip in its own right, so the sauce appears as its timeline advances; a mask
    // that stood still would leave the dish as it was.
    EXPECT_EQ(dish->mask, wipe);
    EXPECT_TRUE(wipe->isPlaying());
    h.frames(3);
    EXPECT_GT(wipe->currentFrame(), 1);
}

// A food id without a dish row serves an empty plate, said in the trace,
// instead of a frame no dish stands on.
TEST_F(EatFixture, AFoodIdWithoutADishServesTheNeutralPlate) {
    // The dishes tested above use ids 1 to 10, so 11 is the first one past them. The scene still
    // starts and brings in its plate.
    GameData::customerIdx = 1;
    GameData::foodIdx = 11;
    eat->start();
    EXPECT_EQ(eat->plate()->getChild<engine::MovieClip>("content")->currentFrame(), Eat::NEUTRAL_DISH);
    EXPECT_TRUE(h.traced("Eat: no dish for food id 11"));
    EXPECT_EQ(eat->phase(), Eat::Phase::PlateIn);
}

}  // namespace
}  // namespace dormant_test
