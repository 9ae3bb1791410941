#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/testing/Harness.hpp"
#include "game/effect/ParticleSystem.hpp"

namespace particles_test {

// A plain dot without reset, so a test sees only the system's own draws.
class Dot : public engine::Shape {
public:
    Dot() {
        graphics().beginFill(0xFF0000);
        graphics().drawCircle(0, 0, 5);
        graphics().endFill();
    }
};

// A headless engine on the manual clock, a seeded random source, and a parent
// on the stage for the systems; frames of an exact length in ms.
class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        parent = std::make_shared<engine::Sprite>();
        h.stage().addChild(parent);
        baseListeners = engine::EventDispatcher::broadcastListenerCount(engine::Event::ENTER_FRAME);
    }

    // One display frame `ms` later on the clock.
    void frame(double ms) {
        h.clock().advance(ms);
        h.engine().runFrame();
    }
    void frames(int n, double ms) {
        for (int i = 0; i < n; ++i) frame(ms);
    }

    // A system of Dots on the parent, with every spread 0 unless the test
    // gives it, so positions and lives are exact.
    std::shared_ptr<game::ParticleSystem> exact(game::ParticleSystem::Config extra) {
        game::ParticleSystem::Config cfg = {{"emitterVariance", game::ParticleSystem::XY{0, 0}},
                                            {"emitAngleVariance", 0},
                                            {"lifespanVariance", 0},
                                            {"createVars", 0}};
        cfg.insert(cfg.end(), extra.begin(), extra.end());
        auto ps = game::ParticleSystem::create<Dot>(cfg);
        parent->addChild(ps);
        return ps;
    }

    std::size_t frameListeners() const {
        return engine::EventDispatcher::broadcastListenerCount(engine::Event::ENTER_FRAME) - baseListeners;
    }

    static int visibleChildren(const engine::DisplayObjectContainer& c) {
        int n = 0;
        for (auto& ch : c.children()) n += ch->visible() ? 1 : 0;
        return n;
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::Sprite> parent;
    std::size_t baseListeners = 0;
};

}  // namespace particles_test
