#pragma once
// The helpers every dish's test kitchen shares, on top of the cake's headless
// kitchen: a dish's clip libraries loaded, its dish task or a step with the
// dish's data hosted, a tap, a swipe, a pour, a whisk round the bowl, and
// whether a sound has gone quiet. Header-only; a dish's fixture derives from
// DishFixture and adds its own clips, classes and moves.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/base/TaskBase.hpp"
#include "game/ui/families/ZonePour.hpp"
#include "tests/game/cake/CakeFixture.hpp"

namespace test_support {

class DishFixture : public cake_test::CakeFixture {
protected:
    // Loads these files of the library folder; every error is a failure.
    void loadLibraries(std::initializer_list<const char*> files) {
        for (const char* file : files) {
            auto errors = h.library().loadFile(engine::testing::Harness::sourceAssets() / "library" / file);
            for (auto& e : errors) ADD_FAILURE() << e;
        }
    }

    // The dish task T (made from its library symbol), on the stage and
    // receiving the Ticker's frames.
    template <class T>
    std::shared_ptr<T> makeDishTask() {
        auto task = h.library().create<T>(T::SYMBOL);
        EXPECT_TRUE(task) << T::SYMBOL;
        if (!task) return nullptr;
        scene->addChild(task);
        host->task = task;
        return task;
    }

    // The dish task's current step as a T, or null when it is another.
    template <class T>
    static std::shared_ptr<T> current(const game::TaskBase& task) {
        return std::dynamic_pointer_cast<T>(task.curSubTask);
    }

    // The step T on a new view of the symbol, with the dish's shared data.
    template <class T>
    std::shared_ptr<T> hostWithData(const char* symbol, std::shared_ptr<game::SavedData> data) {
        auto view = h.library().createClip(symbol);
        EXPECT_TRUE(view) << symbol;
        if (!view) return nullptr;
        scene->addChild(view);
        auto step = game::SubTaskBase::create<T>(view, std::move(data));
        host->step = step;
        return step;
    }

    // Whether every start of that sound has been stopped or has ended.
    bool silent(const std::string& id) const {
        int n = 0;
        for (auto kind : {engine::sound::SoundEvent::Kind::Stopped, engine::sound::SoundEvent::Kind::Ended})
            for (const auto& s : sound_->log().ids(kind)) n += s == id;
        return n >= countStarted(id);
    }

    // A tap (press and release) at a stage point.
    void tap(engine::Point p, int id = 1) {
        pressAt(p, id);
        releaseAt(p, id);
    }
    // One straight swipe: press, a few moves, release.
    void swipe(engine::Point from, engine::Point to, int id = 1) {
        dragHold(from, to, 4, id);
        h.release(to, id);
        h.frames(1);
    }

    // Rubs the pressed finger from side to side round `centre` (60 across,
    // 20 below) with `moves` moves, a frame after each.
    void rubAround(engine::Point centre, int moves, int id = 1) {
        for (int i = 0; i < moves; ++i) moveTo({centre.x + (i % 2 ? 60 : -60), centre.y + 20}, id, 1);
    }

    // A child pours from the waiting tool: drags it from `toolHome` to `over`,
    // holds it there until the pour is done, lets go and waits for the next tool.
    void pourFrom(game::ZonePour& pour, engine::Point toolHome, engine::Point over) {
        ASSERT_TRUE(pour.isEnabled());
        dragHold(toolHome, over);
        ASSERT_TRUE(h.runUntil([&] { return pour.isComplete(); }, 250));
        releaseAt(over);
        run(1100);
    }
    // Circles the whisk around `centre` at `radius`, 48 moves a turn and a
    // frame after each, until `done` (at most `maxTurns` turns).
    template <class Done>
    void whiskRound(engine::Point centre, Done done, double radius, int maxTurns) {
        h.press({centre.x + radius, centre.y}, 1);
        h.frames(1);
        for (int i = 1; i <= maxTurns * 48 && !done(); ++i) {
            const double a = i * 2 * std::numbers::pi / 48;
            h.move({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, 1);
            h.frames(1);
        }
        h.release({centre.x + radius, centre.y}, 1);
    }
};

}  // namespace test_support
