#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DormantFixture.hpp"
#include "game/clips/RabbitAni.hpp"
#include "game/controller/Rabbit.hpp"
#include "game/vo/GameData.hpp"

namespace dormant_test {
namespace {

using game::GameData;
using game::Rabbit;

// The waiter over its library clip on the stage; its reports are recorded.
class RabbitFixture : public DormantFixture {
protected:
    void SetUp() override {
        DormantFixture::SetUp();
        // Chinese: the voice ids play as asked (English swaps some of them).
        GameData::lang = 2;
        clip = h.library().createClip(game::RabbitAni::SYMBOL);
        ASSERT_TRUE(clip);
        h.stage().addChild(clip);
        rabbit = Rabbit::create(clip);
        rabbit->addEventListener(Rabbit::RABBIT_EVENT, [this](engine::Event& e) {
            auto* ex = e.as<game::ExEvent>();
            ASSERT_TRUE(ex);
            reports.push_back(ex->action());
        });
    }

    std::shared_ptr<engine::MovieClip> clip;
    std::shared_ptr<Rabbit> rabbit;
    std::vector<std::string> reports;
};

struct VoiceCase {
    int customer;
    int food;
    const char* ask;
    const char* confirm;
};

class RabbitVoices : public RabbitFixture, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(RabbitVoices, AskThenConfirmWithTheVoicesOfCustomerAndFood) {
    const VoiceCase& c = GetParam();
    GameData::customerIdx = c.customer;
    GameData::foodIdx = c.food;

    rabbit->ask4Order();
    EXPECT_EQ(clip->currentLabel(), "talk");
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{c.ask});
    h.frames(1);
    EXPECT_TRUE(reports.empty()) << "the question is still being asked";
    ASSERT_TRUE(h.runUntil([this] { return !reports.empty(); }, 24 * 10));
    EXPECT_EQ(reports, std::vector<std::string>{Rabbit::ASK_COMPLETE});
    EXPECT_EQ(clip->currentLabel(), "listen");

    rabbit->confirmOrder();
    EXPECT_EQ(clip->currentLabel(), "talk");
    EXPECT_EQ(soundsStarted().back(), c.confirm);
    ASSERT_TRUE(h.runUntil([this] { return reports.size() == 2; }, 24 * 10));
    EXPECT_EQ(reports.back(), Rabbit::CONFIRM_COMPLETE);
    EXPECT_TRUE(rabbit->isStand());
    h.frames(48);
    EXPECT_EQ(reports.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    CustomersAndFoods, RabbitVoices,
    ::testing::Values(VoiceCase{1, 1, "sd_rabbit_ask1", "sd_rabbit_confirm_11"},
                      VoiceCase{2, 3, "sd_rabbit_ask2", "sd_rabbit_confirm_23"},
                      VoiceCase{5, 6, "sd_rabbit_ask5", "sd_rabbit_confirm_56"},
                      VoiceCase{4, 7, "sd_rabbit_ask4", "sd_rabbit_confirm_7"},
                      VoiceCase{3, 10, "sd_rabbit_ask3", "sd_rabbit_confirm_10"}),
    [](const auto& info) {
        return "customer" + std::to_string(info.param.customer) + "_food" + std::to_string(info.param.food);
    });

TEST_F(RabbitFixture, EnglishConfirmationsUseTheSharedClips) {
    GameData::lang = 1;
    GameData::customerIdx = 2;
    GameData::foodIdx = 3;
    rabbit->confirmOrder();
    // In Chinese the same customer and food give sd_rabbit_confirm_23.
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"sd_rabbit_confirm_2_en"});
}

TEST_F(RabbitFixture, VoicesWaitTheirTurnInTheQueue) {
    GameData::customerIdx = 1;
    GameData::foodIdx = 2;
    game::SoundCtrller::getInstance()->showFx("sd_rabbit_welcome");
    rabbit->ask4Order();
    // The question is queued behind the welcome, so only one sound has started although the waiter
    // has been told to ask.
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"sd_rabbit_welcome"});
    ASSERT_TRUE(h.runUntil([this] { return soundsStarted().size() == 2; }, 24 * 10));
    EXPECT_EQ(soundsStarted().back(), "sd_rabbit_ask1");
    // The end of the welcome must not count as the end of the question; the report waits for the
    // waiter's own voice.
    EXPECT_TRUE(reports.empty());
}

TEST_F(RabbitFixture, LabelsAndTheirTests) {
    EXPECT_TRUE(rabbit->isStand()) << "a new waiter stands";
    struct Row {
        // A pointer to the method lets one loop run all five poses. The stand row comes last,
        // since a new waiter already stands and the check would prove nothing at the beginning.
        void (Rabbit::*show)();
        const char* label;
        bool stand, openMouth, eat;
    };
    // clang-format off
    for (const Row& r : {Row{&Rabbit::talk, "talk", false, false, false}, Row{&Rabbit::listen, "listen", false, false, false},
                         Row{&Rabbit::openMouth, "openMouth", false, true, false}, Row{&Rabbit::eat, "eat", false, false, true},
                         Row{&Rabbit::stand, "stand", true, false, false}}) {
        ((*rabbit).*r.show)();
        // clang-format on
        EXPECT_EQ(clip->currentLabel(), r.label);
        EXPECT_FALSE(clip->isPlaying()) << r.label;
        EXPECT_EQ(rabbit->isStand(), r.stand) << r.label;
        EXPECT_EQ(rabbit->isOpenMouth(), r.openMouth) << r.label;
        EXPECT_EQ(rabbit->isEat(), r.eat) << r.label;
    }
}

TEST_F(RabbitFixture, ServingPlaysToTheClipsEndAndReportsOnce) {
    rabbit->prepareShangCai();
    EXPECT_EQ(clip->currentLabel(), "shangCai");
    EXPECT_FALSE(clip->isPlaying());
    // Only prepared, the clip waits on the serving label, and passing time alone sends no report.
    h.frames(5);
    EXPECT_TRUE(reports.empty());

    rabbit->shangCai();
    const auto voices = soundsStarted();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0] == "sd_food_completed1" || voices[0] == "sd_food_completed2") << voices[0];
    EXPECT_TRUE(clip->isPlaying());
    ASSERT_TRUE(h.runUntil([this] { return !reports.empty(); }, clip->totalFrames() + 2));
    EXPECT_EQ(reports, std::vector<std::string>{Rabbit::SHANG_CAI_COMPLETE});
    EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
    EXPECT_FALSE(clip->isPlaying());
    h.frames(48);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(RabbitFixture, ServingVoiceIsEitherOneByChance) {
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        rabbit->shangCai();
        // Clears the playing voice so that the next one need not wait in the queue. With an even
        // choice, 40 rounds would miss one of the two ids about once in 2^39 runs.
        game::SoundCtrller::getInstance()->stopAllFxs();
    }
    for (const auto& id : soundsStarted()) seen.insert(id);
    EXPECT_EQ(seen, (std::set<std::string>{"sd_food_completed1", "sd_food_completed2"}));
}

TEST_F(RabbitFixture, DestroyStandsStillAndEndsEveryPendingReport) {
    GameData::customerIdx = 3;
    rabbit->ask4Order();
    rabbit->destroy();
    rabbit->destroy();
    EXPECT_TRUE(rabbit->isStand());
    h.frames(24 * 10);
    EXPECT_TRUE(reports.empty()) << "no report after destroy";
    EXPECT_TRUE(rabbit->isStand());

    // The clip is still there after destroy() and can be played from outside; reaching its end
    // must no longer send a report.
    clip->gotoAndPlay("shangCai");
    h.frames(clip->totalFrames());
    EXPECT_TRUE(reports.empty());
}

TEST_F(RabbitFixture, AWaiterDroppedMidVoiceIsNeverCalled) {
    GameData::customerIdx = 1;
    rabbit->ask4Order();
    std::weak_ptr<Rabbit> weak = rabbit;
    rabbit.reset();
    // Expired means that neither the pending voice nor the clip owns the waiter; a strong pointer
    // in either would keep it alive, and the end of the voice could still move the clip on to
    // listen.
    EXPECT_TRUE(weak.expired());
    h.frames(24 * 10);  // the voice ends; its completion finds no receiver
    EXPECT_EQ(clip->currentLabel(), "talk");
}

}  // namespace
}  // namespace dormant_test
