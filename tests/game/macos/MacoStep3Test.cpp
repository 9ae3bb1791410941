/*
 * Empties bowls over two tortillas and watches what becomes visible, where the pieces are and when
 * the bowl returns. One clip, tools, plays the four bowls in turn: it is picked up, flies to
 * DROP_AT when released, empties, leaves to the right and comes back on its next frame. A bowl can
 * be taken while drop is in the Enabled state, so the tests wait for that state before pressing.
 * Piece positions are compared with a snapshot taken before the step starts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/macos/MacoTask3.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace maco_test {
namespace {

using game::MacoTask3;

class Step3Test : public test_support::KitchenFixture {
protected:
    Step3Test() : KitchenFixture({game::Constant::FOOD_MACO}) {}

    std::shared_ptr<MacoTask3> started() {
        auto s = hostStep<MacoTask3>("MacoStep3");
        s->start();
        run(1300);
        EXPECT_TRUE(s->drop && s->drop->state() == game::ReleaseDrop::State::Enabled);
        return s;
    }
    // The finger grips 200 below the clip's origin; the clip's own coordinates serve as stage
    // coordinates here.
    engine::Point trayAt(const MacoTask3& s) const { return {s.tools->x(), s.tools->y() + 200}; }
    // Every piece of every spot of both tortillas by "juan/spot/index", with
    // its place and rotation.
    static std::map<std::string, game::SubTaskBase::Place> pieces(const MacoTask3& s) {
        std::map<std::string, game::SubTaskBase::Place> out;
        for (const auto& [juanName, juan] : {std::pair{"juan1", s.juan1}, std::pair{"juan2", s.juan2}})
            for (const char* spotName : {"beaf", "x1", "x2", "x3", "cai", "cheese"}) {
                auto spot = juan->getChild<engine::DisplayObjectContainer>(spotName);
                // The null test on spot lets a tortilla without that spot add no entries; where it
                // exists, keys such as juan1/x2/0 let two snapshots be matched piece by piece.
                for (int i = 0; spot && i < spot->numChildren(); ++i) {
                    auto p = spot->getChildAt(i);
                    out[std::string(juanName) + "/" + spotName + "/" + std::to_string(i)] = {p->x(), p->y(), p->rotation()};
                }
            }
        return out;
    }
    // A press at `from`, a drag to `to` and the release there.
    void dragTo(engine::Point from, engine::Point to) {
        dragHold(from, to, 6);
        releaseAt(to);
        h.frames(1);
    }
    // True when the spot is visible on both tortillas, so a false result means that at least one
    // of them still hides it.
    bool shown(const MacoTask3& s, const char* spot) const {
        return s.juan1->getChildByName(spot)->visible() && s.juan2->getChildByName(spot)->visible();
    }
};

TEST_F(Step3Test, ABowlLetGoWhereItWasPickedEmptiesIntoItsSpotsOfBothTortillas) {
    auto s = hostStep<MacoTask3>("MacoStep3");
    for (const char* spot : {"beaf", "x1", "x2", "x3", "cai", "cheese"}) {
        EXPECT_FALSE(s->juan1->getChildByName(spot)->visible());
        EXPECT_FALSE(s->juan2->getChildByName(spot)->visible());
    }
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj.at("diskView").y + 800);
    // Taken before start(), while the pieces lie at their final places, to be the target the
    // fallen pieces are measured against.
    const auto rest = pieces(*s);
    s->start();
    run(1300);
    EXPECT_DOUBLE_EQ(s->diskView->y(), s->posObj.at("diskView").y);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x);

    // The beef bowl, let go where it was picked up.
    const engine::Point at = trayAt(*s);
    pressAt(at);
    h.frames(1);
    releaseAt(at);
    // In Transferring the bowl has arrived and tips out: it stands at DROP_AT with its content
    // hidden, and the pieces have just begun to fall.
    ASSERT_TRUE(h.runUntil([&] { return s->drop->state() == game::ReleaseDrop::State::Transferring; }, 20));
    EXPECT_DOUBLE_EQ(s->tools->x(), MacoTask3::DROP_AT.x);
    EXPECT_DOUBLE_EQ(s->tools->y(), MacoTask3::DROP_AT.y);
    EXPECT_FALSE(s->tools->getChildByName("content")->visible());
    EXPECT_TRUE(shown(*s, "beaf"));
    EXPECT_FALSE(shown(*s, "x1"));
    // Falling: every piece above its place.
    for (const auto& [key, p] : pieces(*s)) {
        // Stage y grows downwards, so a smaller y is higher; the other spots have not been poured
        // into yet and are skipped.
        if (key.find("/beaf/") != std::string::npos) {
            EXPECT_LT(p.y, rest.at(key).y) << key;
        }
    }
    run(600);
    for (const auto& [key, p] : pieces(*s)) {
        EXPECT_DOUBLE_EQ(p.x, rest.at(key).x) << key;
        EXPECT_DOUBLE_EQ(p.y, rest.at(key).y) << key;
        EXPECT_DOUBLE_EQ(p.rotation, rest.at(key).rotation) << key;
    }
    // It leaves to its editor x + 800, its y where the flight left it.
    run(600);
    EXPECT_DOUBLE_EQ(s->tools->x(), s->posObj.at("tools").x + 800);
    EXPECT_DOUBLE_EQ(s->tools->alpha(), 0);
    EXPECT_EQ(s->step, MacoTask3::STEP_FAN_QIE);
    EXPECT_EQ(s->tools->currentFrame(), 2);
    // The same clip is the next bowl, so its content and its y, both altered by the first bowl,
    // must be restored.
    EXPECT_TRUE(s->tools->getChildByName("content")->visible());
    EXPECT_DOUBLE_EQ(s->tools->y(), s->posObj.at("tools").y);
}

TEST_F(Step3Test, FourBowlsFillTomatoIntoThreeSpotsEachAndTheLastEndsTheStep) {
    auto s = started();
    bool completed = false;
    s->addEventListener(engine::Event::COMPLETE, [&](engine::Event&) { completed = true; });
    const std::vector<std::vector<const char*>> filled = {{"beaf"}, {"x1", "x2", "x3"}, {"cai"}, {"cheese"}};
    // The phases number the bowls from 1, so phase 2 reads filled[1], the three tomato spots.
    for (int phase = MacoTask3::STEP_BEAF; phase <= MacoTask3::STEP_CHEESE; ++phase) {
        ASSERT_TRUE(h.runUntil([&] { return s->drop && s->drop->state() == game::ReleaseDrop::State::Enabled; }, 100))
            << phase;
        EXPECT_EQ(s->step, phase);
        dragTo(trayAt(*s), {300, 900});
        run(400);
        for (const char* spot : filled[static_cast<std::size_t>(phase - 1)]) EXPECT_TRUE(shown(*s, spot)) << spot;
        // Presses while the bowl is away are not taken.
        dragTo({1151, 250}, {600, 600});
        EXPECT_DOUBLE_EQ(s->tools->x(), MacoTask3::DROP_AT.x);
    }
    ASSERT_TRUE(h.runUntil([&] { return completed; }, 200));
    EXPECT_EQ(countStarted("FX_COMPLETE"), 1);
    EXPECT_TRUE(logs().empty()) << "the filling sends no analytics";
}

TEST_F(Step3Test, DestroyedWhileTheBowlFliesNothingFallsAndNoBowlFollows) {
    auto s = started();
    dragTo(trayAt(*s), {300, 900});
    // dragTo returns one frame after the release, so the bowl is still in flight here and its
    // arrival must have no effect.
    s->destroy();
    run(2000);
    EXPECT_FALSE(shown(*s, "beaf"));
    EXPECT_EQ(s->step, MacoTask3::STEP_BEAF);
    EXPECT_EQ(countStarted("FX_COMPLETE"), 0);
}

}  // namespace
}  // namespace maco_test
