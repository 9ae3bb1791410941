#pragma once
// Where what a step pours comes down, for the end-to-end dish play
// (tests/support/Cook.hpp): the watch over a pour's particles or a sauce's
// blobs, and a dish's row of what each pour must land in.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "game/effect/ParticleSystem.hpp"

namespace test_support {

// Where what a pour lets fall comes down: each particle at the last place it
// was seen before it ended, each sauce blob where it was dropped. Every one
// must lie within the drawn width of the clip it is poured into and not
// below its bottom edge (one that ends in the air above the clip was still
// falling into it). The watch looks once a frame from its start to its end.
struct PourWatch {
    // Stage points of what is falling or dropped now, each with its view.
    using Source = std::function<std::vector<std::pair<const void*, engine::Point>>()>;
    PourWatch(std::string what, std::shared_ptr<engine::DisplayObject> container, Source source)
        : what(std::move(what)), container(std::move(container)), source(std::move(source)) {}
    std::string what;
    std::shared_ptr<engine::DisplayObject> container;
    Source source;
    std::map<const void*, engine::Point> inAir;
    std::vector<engine::Point> landed;
    engine::Connection frames;

    static Source particlesOf(std::function<std::shared_ptr<game::ParticleSystem>()> system) {
        return [system] {
            std::vector<std::pair<const void*, engine::Point>> out;
            auto s = system();
            if (!s || !s->stage()) return out;
            for (const auto& p : s->liveParticles())
                if (p.view && p.view->visible()) out.emplace_back(p.view.get(), s->localToGlobal({p.view->x(), p.view->y()}));
            return out;
        };
    }
    static Source childrenOf(std::shared_ptr<engine::DisplayObjectContainer> layer) {
        return [layer] {
            std::vector<std::pair<const void*, engine::Point>> out;
            if (!layer || !layer->stage()) return out;
            for (int i = 0; i < layer->numChildren(); ++i) {
                auto b = layer->getChildAt(i);
                out.emplace_back(b.get(), layer->localToGlobal({b->x(), b->y()}));
            }
            return out;
        };
    }
    void start(engine::DisplayObject& onStage) {
        frames = onStage.listen(engine::Event::ENTER_FRAME, [this](engine::Event&) { look(); });
    }
    void look() {
        std::map<const void*, engine::Point> now;
        for (const auto& [key, at] : source()) {
            auto was = inAir.find(key);
            // A view that ended and was sent out again within one frame starts afresh higher up.
            if (was != inAir.end() && at.y < was->second.y - 50) landed.push_back(was->second);
            now[key] = at;
        }
        for (const auto& [key, at] : inAir)
            if (!now.contains(key)) landed.push_back(at);
        inAir = std::move(now);
    }
    // Stops watching and checks every landing (what is still in the air
    // counts where it is).
    void check() {
        frames.reset();
        for (const auto& [key, at] : inAir) landed.push_back(at);
        inAir.clear();
        ASSERT_TRUE(container && container->stage()) << what;
        const engine::Rect r = container->getBounds(container->stage());
        EXPECT_FALSE(landed.empty()) << what << ": nothing fell";
        int outside = 0;
        engine::Point first;
        for (const engine::Point& p : landed)
            if (p.x < r.x || p.x > r.right() || p.y > r.bottom()) {
                if (outside++ == 0) first = p;
            }
        EXPECT_EQ(outside, 0) << what << ": " << outside << " of " << landed.size() << " landed outside "
                              << container->name() << " (" << r.x << ".." << r.right() << " x " << r.y << ".."
                              << r.bottom() << " on the stage), the first at " << first.x << ", " << first.y;
    }
};

// A pour of a dish and what it must land in: its step, the pouring tool's
// clip name ("sauce" for a sauce row, "shaker" for a shaker tray) and the
// path of the clip in the step's view (for a sauce, below the dish; "#0" is a
// container's first child, the drawn shape it lies on). Each dish's play file
// holds its rows (`kPours`).
struct PourInto {
    int step;
    const char* tool;
    const char* into;
};

}  // namespace test_support
