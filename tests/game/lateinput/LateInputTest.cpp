// Input that arrives after a step has ended changes nothing, for every step of
// every dish: the same step is played twice from the same seed up to its end,
// with fingers already down on its pieces; after the end one run keeps still
// while the other drags those fingers to the middle and drops them there, then
// taps and drags on every piece of the view. Both runs must then show the same
// picture, frame for frame the same length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Random.hpp"
#include "game/DishFactory.hpp"
#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/vo/DishData.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace {

struct StepRow {
    int food;
    int step;
    friend void PrintTo(const StepRow& r, std::ostream* os) { *os << r.food << "/" << r.step; }
};

// Steps of each dish, by food id 1..10.
constexpr int kSteps[] = {0, 4, 6, 3, 6, 3, 3, 4, 6, 3, 4};

std::vector<StepRow> allSteps() {
    std::vector<StepRow> rows;
    for (const auto& dish : game::DishData::ROWS)
        for (int n = 1; n <= kSteps[dish.foodId]; ++n) rows.push_back({dish.foodId, n});
    return rows;
}

// Calls a step's protected taskComplete(): the step ends as it would on its own.
struct Ender : game::SubTaskBase {
    using SubTaskBase::taskComplete;
};

// One headless kitchen with every dish's clips and classes.
class Kitchen : public test_support::KitchenFixture {
public:
    Kitchen()
        : KitchenFixture({game::Constant::FOOD_CAKE, game::Constant::FOOD_MA_KA_LONG, game::Constant::FOOD_SHALA,
                          game::Constant::FOOD_PIZZA, game::Constant::FOOD_BEAF, game::Constant::FOOD_MUSHROOM_SOAP,
                          game::Constant::FOOD_YI_MIAN, game::Constant::FOOD_BU_DING, game::Constant::FOOD_XUE_YU,
                          game::Constant::FOOD_MACO}) {}
    void TestBody() override {}
    void open() { SetUp(); }
    void close() { TearDown(); }

    // Plays step `row.step` of the dish on its own (outside the dish's chain,
    // so its end leads nowhere), ends it and runs on; with `lateInput` the
    // fingers and taps described above come after the end. The picture after.
    std::vector<std::string> play(const StepRow& row, bool lateInput) {
        engine::system::Random::global().seed(20261227);
        auto task = h.library().create<game::TaskBase>(game::DishFactory::taskClassName(row.food));
        EXPECT_TRUE(task);
        if (!task) return {};
        EXPECT_EQ(task->chain().stepCount, kSteps[row.food]);
        scene->addChild(task);
        if (task->curSubTask) task->curSubTask->destroy();
        task->curSubTask = nullptr;
        task->gotoAndStop(row.step);
        auto view = task->getChild<engine::MovieClip>("step" + std::to_string(row.step));
        EXPECT_TRUE(view);
        if (!view) return {};
        const auto& chain = task->chain();
        auto data = chain.passDataFrom > 0 && row.step >= chain.passDataFrom ? task->savedData : nullptr;
        auto step = game::StepRegistry::create(chain.stepClassPrefix + std::to_string(row.step), view, data);
        EXPECT_TRUE(step);
        if (!step) return {};
        host->step = step;
        if (row.step == 1 || chain.startLaterSteps) step->start();
        task_ = task;
        run(3000);

        const auto points = piecesOf(*view);
        const engine::Point middle{960, 540};
        // Fingers down on every piece, half way to the middle, before the end.
        for (std::size_t i = 0; i < points.size(); ++i) h.press(points[i], int(10 + i));
        h.frames(1);
        for (int k = 1; k <= 3; ++k) {
            for (std::size_t i = 0; i < points.size(); ++i) h.move(between(points[i], middle, k / 6.0), int(10 + i));
            h.frames(1);
        }
        (step.get()->*(&Ender::taskComplete))();
        EXPECT_TRUE(step->hasEnded());
        h.frames(1);

        // After the end: the fingers go on to the middle and let go there (a
        // drop), then a tap and a drag on every piece.
        for (int k = 4; k <= 6; ++k) {
            for (std::size_t i = 0; i < points.size(); ++i)
                if (lateInput) h.move(between(points[i], middle, k / 6.0), int(10 + i));
            h.frames(1);
        }
        for (std::size_t i = 0; i < points.size(); ++i)
            h.release(lateInput ? middle : between(points[i], middle, 0.5), int(10 + i));
        h.frames(1);
        for (const auto& p : points) {
            if (lateInput) {
                h.press(p, 1);
                h.frames(1);
                h.release(p, 1);
                h.frames(1);
                swipe(p, middle);
            } else {
                h.frames(2 + 6);  // as long as the tap and the swipe
            }
        }
        run(2000);
        return picture();
    }

private:
    static engine::Point between(engine::Point a, engine::Point b, double t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    // The middle of every shown piece of the view, two levels down.
    std::vector<engine::Point> piecesOf(const engine::MovieClip& view) {
        std::vector<engine::Point> out;
        auto add = [&](const engine::DisplayObject& o) {
            if (!o.visible() || o.name().empty() || out.size() >= 12) return;
            const auto b = o.getBounds(&h.stage());
            const engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
            if (b.width > 0 && b.height > 0 && c.x > 0 && c.y > 0 && c.x < 1920 && c.y < 1080) out.push_back(c);
        };
        for (const auto& child : view.children()) {
            add(*child);
            if (auto* c = child->asContainer(); c && child->visible())
                for (const auto& grand : c->children()) add(*grand);
        }
        return out;
    }

    // What the kitchen shows: every object, its place, look and frame. The
    // hint layer is left out: a hint starts again at any touch, wherever it
    // lands, which is the hints' own business, not the step's.
    std::vector<std::string> picture() {
        std::vector<std::string> out;
        describe(*scene, "", out);
        return out;
    }
    static void describe(engine::DisplayObject& o, const std::string& path, std::vector<std::string>& out) {
        char line[256];
        std::snprintf(line, sizeof line, " v%d x%.2f y%.2f r%.2f s%.3f,%.3f a%.3f", o.visible(), o.x(), o.y(),
                      o.rotation(), o.scaleX(), o.scaleY(), o.alpha());
        std::string text = path + line;
        if (auto* clip = o.asMovieClip()) text += " f" + std::to_string(clip->currentFrame());
        out.push_back(text);
        if (auto* c = o.asContainer()) {
            int i = 0;
            for (const auto& child : c->children())
                describe(*child, path + "/" + (child->name().empty() ? std::to_string(i) : child->name()), out), ++i;
        }
    }

    std::shared_ptr<game::TaskBase> task_;
};

class LateInput : public ::testing::TestWithParam<StepRow> {};

TEST_P(LateInput, AfterAStepHasEndedDropsTapsAndDragsChangeNothing) {
    std::vector<std::string> still, touched;
    {
        Kitchen k;
        k.open();
        still = k.play(GetParam(), false);
        k.close();
    }
    {
        Kitchen k;
        k.open();
        touched = k.play(GetParam(), true);
        k.close();
    }
    ASSERT_FALSE(still.empty());
    for (std::size_t i = 0; i < std::max(still.size(), touched.size()); ++i) {
        const std::string a = i < still.size() ? still[i] : "(nothing)";
        const std::string b = i < touched.size() ? touched[i] : "(nothing)";
        ASSERT_EQ(a, b) << "the picture differs first at object " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllDishes, LateInput, ::testing::ValuesIn(allSteps()),
                         [](const auto& info) {
                             return std::string(game::DishFactory::taskClassName(info.param.food)) + "Step" +
                                    std::to_string(info.param.step);
                         });

}  // namespace
