/*
 * Runs a two-step dish task through its life and checks the order of what happens, from building
 * the first step to the completion event and repeated destroys. Steps, the sound observer, the
 * trace sink and the dish's event listeners write to one shared journal, so a single list shows
 * how their events interleave. Tests build the dish, end its current step by hand and advance the
 * harness clock past the completion sound, which lets the chain move on. Others check that a
 * destroyed step gets no late callbacks, and how star bursts, saved places and unregistered step
 * classes behave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/vo/GameData.hpp"
#include "tests/support/SoundFixture.hpp"

namespace base_test {

using test_support::SoundFixture;
namespace {

using ::testing::ElementsAre;

// What happened, in order, across steps, sounds, the ad offer and the task.
std::vector<std::string>& journal() {
    // One list lives for the whole test program, so SetUp has to clear it or a test would see the
    // entries of the one before.
    static std::vector<std::string> j;
    return j;
}

// A step of the dummy dish: it drives its child "tool", counts ticks and
// presses, and ends when the test calls finish().
class DummyStep : public game::SubTaskBase {
public:
    using SubTaskBase::SubTaskBase;

    // The order matters: retrieveView fills `tool` from the view's child of that name, and
    // listenPointer then needs the filled pointer.
    void setup() override {
        journal().push_back("built " + view->name());
        retrieveView({{"tool", tool}});
        listenPointer(tool, "mouseDown", &DummyStep::onPress);
    }
    void start() override { journal().push_back("start " + view->name()); }
    // Adds up the dt of the ticks instead of counting them, dropping fractions: one tick of 42
    // leaves 42, not 1.
    void tick(const game::TickInfo& info) override { ticks += static_cast<int>(info.dt); }
    void onDestroy() override {
        ++destroyed;
        journal().push_back("destroyed " + view->name());
    }

    void finish() { taskComplete(); }
    void onPress(engine::PointerEvent&) { ++presses; }
    // Starts a tween, a delayed call and a sequence whose callbacks count into `late`.
    void startWork() {
        // Three ways of scheduling work end in the same counter, so one run to the end adds
        // exactly 3 to `late`. Each is tied to the step through guard or a weak reference, not a
        // bare pointer, because it may fall due after the step is destroyed.
        tweenTo(tool, 0.5, {{"x", 300}}, engine::tween::TweenOptions().onComplete(guard<DummyStep>([](DummyStep& s) { ++s.late; })));
        delayedCall(0.5, guard<DummyStep>(&DummyStep::bump));
        // A delayed call made directly on the manager with the step as receiver.
        engine::tween::TweenManager::global().delayedCall(0.5, {weakSelf<DummyStep>(), &DummyStep::bump});
    }
    void bump() { ++late; }
    void stars(engine::Point pt, bool withFx) { showStarsAt(pt, withFx); }
    void place(std::initializer_list<std::pair<std::string_view, game::PropValue>> props) { setProps(tool, props); }
    void save() { savePos(tool); }

    std::shared_ptr<engine::MovieClip> tool;
    int ticks = 0;
    int presses = 0;
    int destroyed = 0;
    int late = 0;
};

class TestDish : public game::TaskBase {
public:
    // The first argument is a name prefix: with the step number added it gives "test/DummyStep1"
    // and "test/DummyStep2", the keys that SetUp registers.
    TestDish() : TaskBase(Chain{"test/DummyStep", 2, 2, false}) {}
    // Null when there is no current step or it is of another class, so tests check it before use.
    DummyStep* current() const { return dynamic_cast<DummyStep*>(curSubTask.get()); }
};

// Each step's view stands on one frame only, so step 2's view is there once the dish is on frame
// 2. The tool's box covers 100 to 200 on both axes, which is why a tap at (150, 150) hits it.
constexpr const char* kDishLibrary = R"({
  "symbols": {
    "TestStepView": {
      "children": [
        {"name": "tool", "symbol": "TestTool", "x": 100, "y": 100}
      ]
    },
    "TestTool": {
      "children": [{"name": "box", "shape": [{"type": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#88CC44"}]}]
    },
    "TestDish": {
      "frames": 2,
      "stops": "all",
      "children": [
        {"name": "step1", "symbol": "TestStepView", "from": 1, "to": 1},
        {"name": "step2", "symbol": "TestStepView", "from": 2, "to": 2}
      ]
    }
  }
})";

class TaskBaseTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        game::MouseTouch::init("Linux", true, &h.stage());  // touch names, as on a device
        journal().clear();
        auto errors = h.library().load({{"dish.json", kDishLibrary, {}}});
        for (auto& e : errors) ADD_FAILURE() << e;
        // Symbol, class binding and step classes must all be in place before makeDish, since the
        // dish already has its first step when makeDish returns.
        h.library().bindClass<TestDish>("TestDish");
        game::StepRegistry::add<DummyStep>("test/DummyStep1");
        game::StepRegistry::add<DummyStep>("test/DummyStep2");
        log().setObserver([](const engine::sound::SoundEvent& e) {
            if (e.kind == engine::sound::SoundEvent::Kind::Started) journal().push_back("sound " + e.id);
        });
        // The holder is made before the sink is swapped because the new sink must capture it,
        // while the old sink is known only once setTraceSink returns. Lines are passed on to the
        // old sink, so h.traced still sees them.
        previousTrace_ = std::make_shared<engine::system::TraceSink>();
        *previousTrace_ = engine::system::setTraceSink([prev = previousTrace_](std::string_view line) {
            if (line == game::GDTController::INTERSTITIAL_TRACE) journal().push_back("interstitial");
            if (*prev) (*prev)(line);
        });
    }
    void TearDown() override {
        // Undoes what SetUp installed before the base fixture goes down; the emptied registry
        // keeps these step classes out of other tests.
        engine::system::setTraceSink(*previousTrace_);
        log().setObserver({});
        game::StepRegistry::registry().clear();
        SoundFixture::TearDown();
    }

    // Makes the dish task, on the stage, with its completion and celebration journalled.
    std::shared_ptr<TestDish> makeDish() {
        auto dish = h.library().create<TestDish>("TestDish");
        EXPECT_NE(dish, nullptr);
        h.stage().addChild(dish);
        dish->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) {
            ++completions;
            journal().push_back("complete");
        });
        // The event's target is the clip that was added, not the dish listening here, so the
        // symbol name picks the celebration out from other added children.
        dish->addEventListener(engine::Event::ADDED, [](engine::Event& e) {
            auto* clip = dynamic_cast<engine::MovieClip*>(e.target());
            if (clip && clip->symbolName() == game::Celebration::SYMBOL) journal().push_back("celebration");
        });
        return dish;
    }
    // Read from the sound library so that waits follow the clip's real length; callers add 200 ms
    // to get past its end.
    double completeMs() const { return sound_->library().find("FX_COMPLETE")->lengthMs; }

    int completions = 0;
    std::shared_ptr<engine::system::TraceSink> previousTrace_;
};

TEST_F(TaskBaseTest, TwoStepDishRunsTheWholeChainAndCompletesOnce) {
    auto dish = makeDish();
    ASSERT_NE(dish->current(), nullptr);
    EXPECT_EQ(dish->currentFrame(), 1);
    EXPECT_EQ(dish->current()->view, dish->getChildByName("step1"));
    EXPECT_EQ(dish->current()->extraData, nullptr) << "step 1 gets no shared data";
    dish->start();

    dish->current()->finish();
    EXPECT_EQ(dish->step, 1) << "the step waits for the end of FX_COMPLETE";
    h.advanceMs(completeMs() + 200);
    ASSERT_EQ(dish->step, 2);
    EXPECT_EQ(dish->currentFrame(), 2);
    EXPECT_EQ(dish->current()->view, dish->getChildByName("step2"));
    EXPECT_EQ(dish->current()->extraData, dish->savedData);

    dish->current()->finish();
    h.advanceMs(completeMs() + 200);
    EXPECT_NE(dish->celebration, nullptr);
    EXPECT_EQ(completions, 0) << "not before the celebration's last frame";
    ASSERT_TRUE(h.runUntil([&] { return completions > 0; }, 200));
    h.frames(100);

    // "start" appears for step 1 only, from the test's own call to start(); step 2 is built
    // without one. Each step is destroyed only after its FX_COMPLETE has started, and the
    // interstitial comes before the celebration.
    EXPECT_THAT(journal(), ElementsAre("built step1", "start step1", "sound FX_COMPLETE", "destroyed step1",
                                       "built step2", "sound FX_COMPLETE", "destroyed step2", "interstitial",
                                       "sound fx_task_complete", "celebration", "complete"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(dish->celebration, nullptr);
    EXPECT_EQ(dish->numChildren(), 1) << "the celebration has left the dish";

    // The finished last step stays current and still hears ticks.
    ASSERT_NE(dish->current(), nullptr);
    // The exact 42 also shows that advancing the harness does not tick the step: ticks reach it
    // only through the dish's tick.
    dish->tick(game::TickInfo{42});
    EXPECT_EQ(dish->current()->ticks, 42);

    // The game loop destroys the served dish: the last step's destroy runs again, harmlessly.
    sounds().showFxNow("t_long");
    // The step's onDestroy already ran when the chain ended, so the count stays at 1 through both
    // calls. The clip started just above gives destroy something to stop.
    dish->destroy();
    dish->destroy();
    EXPECT_EQ(dish->current()->destroyed, 1);
    EXPECT_EQ(sounds().registeredCount(), 0u) << "every destroy stops all clips";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(dish->step, 3);
}

TEST_F(TaskBaseTest, ADestroyedStepHearsNoTweenDelayedCallOrPointer) {
    auto dish = makeDish();
    DummyStep* s = dish->current();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->tool, nullptr);

    h.tap(engine::Point{150, 150});
    EXPECT_EQ(s->presses, 1);
    s->startWork();
    // 700 ms is past the 0.5 s that all three pieces of work take.
    h.advanceMs(700);
    EXPECT_EQ(s->late, 3) << "while the step lives its work calls back";

    s->startWork();
    // Two frames let the new work get under way, so destroy meets it pending and not yet due; the
    // 1000 ms afterwards would have been enough for it to finish.
    h.frames(2);
    dish->destroy();
    h.advanceMs(1000);
    h.tap(engine::Point{150, 150});
    EXPECT_EQ(s->late, 3);
    EXPECT_EQ(s->presses, 1);
    EXPECT_EQ(completions, 0);
    // A completion requested by the destroyed step never reports.
    s->finish();
    h.advanceMs(completeMs() + 200);
    EXPECT_EQ(dish->step, 1);
}

TEST_F(TaskBaseTest, StarsAndPraiseVoices) {
    game::GameData::lang = 2;
    auto dish = makeDish();
    DummyStep* s = dish->current();
    // New bursts go on top of the existing children, so this count is also the index of the first
    // one.
    const int before = s->view->numChildren();

    s->stars({400, 300}, true);
    s->stars({800, 300}, true);
    s->stars({900, 300}, false);
    ASSERT_EQ(s->view->numChildren(), before + 3);
    auto burst = std::dynamic_pointer_cast<engine::MovieClip>(s->view->getChildAt(before));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->symbolName(), game::TPL_STAR_EFFECT1::SYMBOL);
    EXPECT_EQ(burst->x(), 400);
    EXPECT_FALSE(burst->mouseEnabled());
    EXPECT_FALSE(burst->mouseChildren());
    // One praise voice plays, the second waits; the third burst has none.
    std::vector<std::string> voices = started();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0] == "sd_great1" || voices[0] == "sd_great2");
    EXPECT_EQ(sounds().queuedCount(), 1u);

    // taskComplete at once: FX_COMPLETE sounds beside the praise voice; when it
    // ends the step is destroyed and whatever praise still sounds or waits goes.
    s->finish();
    // The two are one praise voice and FX_COMPLETE; the queued praise has not started.
    EXPECT_EQ(started().size(), 2u);
    EXPECT_EQ(started().back(), "FX_COMPLETE");
    h.advanceMs(completeMs() + 200);
    EXPECT_EQ(dish->step, 2);
    EXPECT_EQ(sounds().queuedCount(), 0u);
    EXPECT_EQ(sound_->playingCount(), 0u);
    // Comparing the count after another 3 seconds shows that the waiting praise was dropped, not
    // merely delayed.
    const auto atDestroy = started().size();
    h.advanceMs(3000);
    EXPECT_EQ(started().size(), atDestroy);
}

TEST_F(TaskBaseTest, PlacesAndProperties) {
    auto dish = makeDish();
    DummyStep* s = dish->current();
    s->tool->setVisible(false);
    s->tool->setRotation(30);
    // Saved before place() moves the tool, so posObj must keep x 100 and rotation 30 whatever
    // happens to the tool later.
    s->save();
    s->place({{"dx", 800}, {"visible", true}, {"alpha", 0.5}});
    // "dx" is added to the current x: 100 + 800 = 900.
    EXPECT_EQ(s->tool->x(), 900);
    EXPECT_TRUE(s->tool->visible());
    EXPECT_DOUBLE_EQ(s->tool->alpha(), 0.5);
    ASSERT_EQ(s->posObj.count("tool"), 1u);
    EXPECT_EQ(s->posObj["tool"].x, 100);
    EXPECT_EQ(s->posObj["tool"].y, 100);
    EXPECT_EQ(s->posObj["tool"].rotation, 30);
    // Emptied first, so a match can only come from the property set on the next line.
    h.clearTrace();
    s->place({{"noSuchProperty", 1}});
    EXPECT_TRUE(h.traced("noSuchProperty"));
}

TEST_F(TaskBaseTest, MissingStepClassOrViewIsTracedNotFatal) {
    // Undoes SetUp's registration, so the lookup of the first step fails while the dish itself is
    // still created.
    game::StepRegistry::registry().clear();
    auto dish = makeDish();
    EXPECT_EQ(dish->curSubTask, nullptr);
    EXPECT_TRUE(h.traced("test/DummyStep1"));
    // With no current step, tick and destroy must both do without one.
    dish->tick(game::TickInfo{10});
    dish->destroy();
}

}  // namespace
}  // namespace base_test
