// The animal clips and the customer controller: every clip's labels lead to
// the report the hall waits for, and the controller turns reports into the
// exit and its own three notices.
#include <string>
#include <vector>

#include "HallFixture.hpp"
#include "game/clips/AnimalClip.hpp"
#include "game/controller/Customer.hpp"
#include "game/events/ExEvent.hpp"

namespace hall_test {
namespace {

using game::AnimalClip;

// Checks the two ends of a customer's report path apart from each other. One fixture plays the
// real animal clips from their labels and catches the reports their frames send; the other sends
// reports by hand from the current animal and collects the notices the controller passes on. The
// clips need running frames to reach a report, whereas the controller's answers are read straight
// after the call. Flags travel through the static GameData, so a test sets them before it sends
// the report whose outcome depends on them.
class AnimalClips : public FrontOfHouse, public ::testing::WithParamInterface<int> {
protected:
    // Plays the clip from the label and returns the first report it sends
    // within the frame limit (empty when none), leaving the clip where it was.
    std::string firstReport(const std::shared_ptr<engine::MovieClip>& clip, const char* label) {
        std::vector<std::string> seen;
        auto id = clip->addEventListener(AnimalClip::CUSTOMER_EVENT, [&seen](engine::Event& e) {
            if (auto* ex = e.as<game::ExEvent>()) seen.push_back(ex->action());
        });
        // The listener is already on the clip here, so a report sent during the jump itself would
        // be caught too.
        clip->gotoAndPlay(label);
        h.runUntil([&] { return !seen.empty(); }, 400);
        // The listener holds a reference to the local vector, so it must come off before the
        // return; the same clip plays on in later cases and would otherwise write into a dead
        // object.
        clip->removeEventListener(AnimalClip::CUSTOMER_EVENT, id);
        return seen.empty() ? std::string() : seen.front();
    }
};

TEST_P(AnimalClips, EveryLabelReachesItsReport) {
    const AnimalClip::Frames& row = AnimalClip::ANIMALS[static_cast<std::size_t>(GetParam())];
    auto clip = add<AnimalClip>(std::string(row.symbol).c_str(), "animal");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(h.traced("AnimalClip"));
    clip->gotoAndStop(1);

    EXPECT_EQ(firstReport(clip, "walk"), "prepare4order");
    EXPECT_EQ(clip->currentFrame(), row.order);
    EXPECT_FALSE(clip->isPlaying()) << "the order frame stops the clip";
    h.frames(3);
    EXPECT_EQ(clip->currentFrame(), row.order);

    // Each reaction and exit reaches its own report and does not stop there.
    struct Case {
        const char* label;
        const char* report;
        int frame;
    };
    // clang-format off
    for (const Case& c : {Case{"happy", "HappyComplete", row.happyComplete},
                          Case{"lajiao", "LaJiaoComplete", row.laJiaoComplete},
                          Case{"jieme", "JieMeComplete", row.jieMeComplete},
                          Case{"leave", "LeaveComplete", row.leaveComplete},
                          Case{"leaveAngry", "LeaveComplete", row.leaveAngryComplete}}) {
        // Both exits send LeaveComplete, so the report alone cannot tell them apart; the frame
        // check below does, with leaveComplete for one and leaveAngryComplete for the other.
        EXPECT_EQ(firstReport(clip, c.label), c.report) << c.label;
        // clang-format on
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.label;
        EXPECT_TRUE(clip->isPlaying()) << c.label;
        clip->stop();
    }
    // "wait" and "eat" are poses before the eat frame's report.
    clip->gotoAndStop("eat");
    EXPECT_LT(clip->currentFrame(), row.eatComplete);
    clip->gotoAndStop("wait");
    EXPECT_LT(clip->currentFrame(), row.eatComplete);
    EXPECT_GT(clip->currentFrame(), row.stopOnly);
}

// Range(0, 5) yields 0 to 4, which index ANIMALS directly, while the test names count from one:
// row 0 runs as customer1.
INSTANTIATE_TEST_SUITE_P(FiveAnimals, AnimalClips, ::testing::Range(0, 5),
                         [](const auto& info) { return "customer" + std::to_string(info.param + 1); });

// The controller over a holder on the stage.
class CustomerController : public FrontOfHouse {
protected:
    void SetUp() override {
        holder = add<engine::MovieClip>("Hall_CustomerView", "customerView");
        ASSERT_TRUE(holder);
        customer = game::Customer::create(holder);
        customer->addEventListener(game::Customer::CUSTOMER_EVENT, [this](engine::Event& e) {
            notices.push_back(e.as<game::ExEvent>()->action());
        });
    }
    // Sends a report from the current animal, as its frame script would.
    void report(const char* action) {
        game::ExEvent e(AnimalClip::CUSTOMER_EVENT, game::ExEvent::Object{{"action", std::string(action)}}, true);
        // The animal is looked up at the moment of sending because setCustomer replaces it; a
        // pointer kept from before would report from a clip that has left the stage.
        customer->customer()->dispatchEvent(e);
    }

    std::shared_ptr<engine::MovieClip> holder;
    std::shared_ptr<game::Customer> customer;
    std::vector<std::string> notices;
};

TEST_F(CustomerController, HolderIsStillTransparentAndTakesNoInput) {
    EXPECT_FALSE(holder->isPlaying());
    EXPECT_EQ(holder->alpha(), 0);
    EXPECT_FALSE(holder->mouseEnabled());
    EXPECT_FALSE(holder->mouseChildren());
    ASSERT_TRUE(customer->customer());
    EXPECT_FALSE(customer->customer()->isPlaying());
}

TEST_F(CustomerController, SetCustomerShowsTheKindAndDropsThePreviousAnimal) {
    customer->setCustomer(3);
    // This pointer keeps the first animal alive after its removal, so its parent and label can
    // still be read at the end.
    auto sheepdog = customer->customer();
    EXPECT_EQ(sheepdog->symbolName(), "古牧狗动画_306");
    customer->customerIn();
    h.frames(5);
    customer->setCustomer(5);
    EXPECT_EQ(customer->customer()->symbolName(), "章鱼动画_384");
    EXPECT_EQ(customer->customer()->currentFrame(), 1);
    EXPECT_FALSE(customer->customer()->isPlaying());
    EXPECT_EQ(holder->alpha(), 1);
    EXPECT_EQ(game::GameData::customerIdx, 5);
    EXPECT_EQ(sheepdog->parent(), nullptr);
    customer->wait();
    EXPECT_EQ(customer->customer()->currentLabel(), "wait");
    EXPECT_EQ(sheepdog->currentLabel(), "walk") << "the previous animal gets no label";
}

TEST_F(CustomerController, ReportsBecomeTheExitAndTheHallsNotices) {
    struct Case {
        bool laJiao, jieMe;
        const char* exit;
    };
    // Either flag is enough for the angry exit: with laJiao true and jieMe false the expected
    // label is already leaveAngry.
    for (const Case& c : {Case{false, false, "leave"}, Case{true, false, "leaveAngry"},
                          Case{false, true, "leaveAngry"}, Case{true, true, "leaveAngry"}}) {
        notices.clear();
        game::GameData::hasLaJiao = c.laJiao;
        game::GameData::hasJieMe = c.jieMe;
        customer->setCustomer(1);
        customer->showEatEffect("happy");
        report("EatComplete");
        EXPECT_TRUE(notices.empty()) << "EatComplete changes nothing";
        report("HappyComplete");
        EXPECT_EQ(customer->customer()->currentLabel(), c.exit);
        EXPECT_TRUE(customer->customer()->isPlaying());
        ASSERT_EQ(notices, std::vector<std::string>{"showReward"});
        report("LeaveComplete");
        EXPECT_FALSE(customer->customer()->isPlaying());
        // The outer parentheses are needed: braces do not shield a comma from the preprocessor,
        // which would split the vector into two macro arguments.
        EXPECT_EQ(notices, (std::vector<std::string>{"showReward", "LeaveComplete"}));
        report("Skip");
        EXPECT_EQ(notices.size(), 2u);
    }
}

TEST_F(CustomerController, EatPlaysTheEatingSoundOnce) {
    customer->setCustomer(2);
    // No frames run in this test, so the label, the stop and the start of the sound are all
    // expected from the call itself.
    customer->eat();
    EXPECT_EQ(customer->customer()->currentLabel(), "eat");
    EXPECT_FALSE(customer->customer()->isPlaying());
    EXPECT_EQ(countStarted("FX_EAT"), 1u);
    customer->eatComplete();
    EXPECT_EQ(customer->customer()->currentLabel(), "wait");
}

}  // namespace
}  // namespace hall_test
