#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/display/MovieClip.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "tests/support/ParticleFixture.hpp"

namespace particles_test {
namespace {

using game::ParticleSystem;
using XY = ParticleSystem::XY;

// A missing coordinate becomes NaN, which equals nothing, so a point that was only half merged
// fails the comparison. The key must exist and hold a point, as neither is checked.
engine::Point pointOf(const ParticleSystem& ps, const char* key) {
    auto p = ps.configValue(key)->point();
    return {p.x.value_or(NAN), p.y.value_or(NAN)};
}

// ---- Configuration

TEST_F(ParticleFixture, CallerKeysOverlayTheDefaultsAndPointsMergeFieldByField) {
    auto ps = ParticleSystem::create<Dot>({{"emitter", XY::onlyY(300)},
                                           {"gravity", XY::onlyX(5)},
                                           {"speed", 250},
                                           {"speedVariance", 40},
                                           {"colour", 3},
                                           {"endScale", ""}});
    EXPECT_EQ(pointOf(*ps, "emitter"), (engine::Point{0, 300}));
    // The y of 40 comes from the defaults. The emitter's x of 0 alone could not tell a merge from
    // a cleared field.
    EXPECT_EQ(pointOf(*ps, "gravity"), (engine::Point{5, 40}));
    EXPECT_EQ(pointOf(*ps, "emitterVariance"), (engine::Point{10, 2}));
    EXPECT_EQ(ps->configValue("speed")->number(), 250);
    EXPECT_EQ(ps->configValue("lifespan")->number(), 5000);
    EXPECT_TRUE(ps->configValue("endScale")->isText());

    // Only the unknown key is warned about, in the exact words; it is stored.
    std::vector<std::string> warnings;
    for (auto& line : h.traceLines())
        if (line.find("WARNING") != std::string::npos) warnings.push_back(line);
    EXPECT_EQ(warnings, std::vector<std::string>{"WARNING:无法识别的参数 [ colour ]"});
    EXPECT_NE(ps->configValue("colour"), nullptr);

    // Every system starts from its own defaults.
    auto other = ParticleSystem::create<Dot>();
    EXPECT_EQ(pointOf(*other, "emitter"), (engine::Point{0, 0}));
    EXPECT_EQ(pointOf(*other, "gravity"), (engine::Point{0, 40}));
}

TEST_F(ParticleFixture, PoolIsBuiltHiddenCachedAndStillUntilStart) {
    auto ps = exact({{"maxParticles", 7}});
    ASSERT_EQ(ps->numChildren(), 7);
    ASSERT_EQ(ps->pool().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ps->getChildAt(i), ps->pool()[i]) << "creation order";
        EXPECT_FALSE(ps->getChildAt(i)->visible());
        EXPECT_TRUE(ps->getChildAt(i)->cacheAsBitmap);
    }
    // 200 ms pass without start(): no view shows and no frame listener has been hooked.
    frames(5, 40);
    EXPECT_EQ(visibleChildren(*ps), 0);
    EXPECT_FALSE(ps->isStarting());
    EXPECT_EQ(frameListeners(), 0u);
}

TEST_F(ParticleFixture, StartEmitsAtOnceWithinEverySpread) {
    // A variance is the full width of the spread, half to each side: emitter x 100 with variance
    // 40 gives 80..120, scale 1 with 0.5 gives 0.75..1.25, and life 1000 with 200 gives 900..1100.
    // Speed 100 and opacity 0.8 are not set here and come from the defaults.
    auto ps = ParticleSystem::create<Dot>({{"emitter", XY{100, 200}},
                                           {"emitterVariance", XY{40, 20}},
                                           {"startScale", 1},
                                           {"startScaleVars", 0.5},
                                           {"lifespan", 1000},
                                           {"lifespanVariance", 200},
                                           {"emitAngle", 90},
                                           {"emitAngleVariance", 60},
                                           {"startParticles", 40}});
    parent->addChild(ps);
    ps->start();
    ASSERT_TRUE(ps->isStarting());
    ASSERT_EQ(ps->liveParticles().size(), 40u);
    EXPECT_EQ(visibleChildren(*ps), 40);
    std::set<double> xs;
    for (const auto& p : ps->liveParticles()) {
        EXPECT_GE(p.view->x(), 80);
        EXPECT_LE(p.view->x(), 120);
        EXPECT_GE(p.view->y(), 190);
        EXPECT_LE(p.view->y(), 210);
        EXPECT_GE(p.view->scaleX(), 0.75);
        EXPECT_LE(p.view->scaleX(), 1.25);
        EXPECT_DOUBLE_EQ(p.view->alpha(), 0.8);
        EXPECT_GE(p.lifes, 900u);
        EXPECT_LE(p.lifes, 1100u);
        // Direction 90 +- 30 degrees: downwards, speed 100.
        EXPECT_NEAR(std::hypot(p.xspeed, p.yspeed), 100, 1e-9);
        EXPECT_GE(p.yspeed, 100 * std::cos(M_PI / 6) - 1e-9);
        xs.insert(p.view->x());
    }
    // The bound stays below 40 so that a few equal random draws would not fail the test.
    EXPECT_GT(xs.size(), 30u) << "positions are drawn per particle";

    // Particles take no input: a press on one goes to what lies below.
    auto below = std::make_shared<engine::Sprite>();
    // The box covers 0..400 both ways, so it lies under each particle, whose x is within 80..120
    // and y within 190..210.
    below->graphics().beginFill(0);
    below->graphics().drawRect(0, 0, 400, 400);
    parent->addChildAt(below, 0);
    const auto& p = ps->liveParticles()[0];
    EXPECT_EQ(h.stage().hitTarget(p.view->localToGlobal({0, 0})), below);
}

// ---- Emission per frame

TEST_F(ParticleFixture, TimedEmissionIsAtMostOnePerFrame) {
    struct Case {
        const char* what;
        double interval;
        double frameMs;
        int frames;
        std::size_t live;
    };
    // The first number of each sum is startParticles, the second the timed emissions. The life of
    // 100000 ms lets no particle end, so the counts only grow. In the last case 2 + 30 would be
    // 32, and the cap holds it at 10.
    const Case cases[] = {
        {"interval 0: one every frame", 0, 40, 5, 2 + 5},
        {"one long frame still emits one", 100, 1000, 1, 2 + 1},
        {"interval 100 in frames of 40 ms: frames 1, 4 and 7", 100, 40, 7, 2 + 3},
        {"capped by maxParticles", 0, 40, 30, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // clang-format off
        auto ps = exact({{"startParticles", 2},
                         {"maxParticles", 10},
                         {"lifespan", 100000},
                         {"createInterval", c.interval}});
        // clang-format on
        ps->start();
        frames(c.frames, c.frameMs);
        EXPECT_EQ(ps->liveParticles().size(), c.live);
        ps->destroy();
    }
}

TEST_F(ParticleFixture, TopUpRefillsOnTheNextFrameAfterParticlesEnd) {
    // The interval of 10000 allows a single timed emission in this test, so the later refill to 5
    // is the work of the top-up alone.
    auto ps = exact({{"startParticles", 5}, {"lifespan", 100}, {"createInterval", 10000}});
    ps->start();
    frame(40);  // one timed emission (the countdown starts at 0)
    EXPECT_EQ(ps->liveParticles().size(), 6u);
    frames(2, 40);  // ages 120: past the life, still live
    EXPECT_EQ(ps->liveParticles().size(), 6u);
    // The age is compared with the life before the frame's 40 ms are added: 80 is under 100 and
    // grows to 120, and only the next frame sees 120 and ends the particle.
    frame(40);  // all six end in the advance, after this frame's emission
    EXPECT_EQ(ps->liveParticles().size(), 0u);
    EXPECT_EQ(visibleChildren(*ps), 0);
    frame(40);  // the top-up refills to startParticles at once
    EXPECT_EQ(ps->liveParticles().size(), 5u);
    EXPECT_EQ(visibleChildren(*ps), 5);
}

TEST_F(ParticleFixture, AdvanceRunsNewestFirstAndEndedViewsReturnToThePoolInThatOrder) {
    // With maxParticles equal to startParticles the pool is empty while all three live, so timed
    // emission cannot add a fourth and disturb the order.
    auto ps = exact({{"startParticles", 3}, {"maxParticles", 3}, {"lifespan", 100}});
    ps->start();
    std::vector<engine::DisplayObject*> first;
    for (auto& p : ps->liveParticles()) first.push_back(p.view.get());
    ASSERT_EQ(first, (std::vector<engine::DisplayObject*>{ps->getChildAt(0).get(), ps->getChildAt(1).get(),
                                                          ps->getChildAt(2).get()}));
    frames(4, 40);  // all end in one advance: newest first back into the pool
    // Walking from the newest back, the advance returns views 2, 1, 0, so the pool reads in the
    // reverse of the emission order.
    ASSERT_EQ(ps->pool().size(), 3u);
    EXPECT_EQ(ps->pool()[0].get(), first[2]);
    EXPECT_EQ(ps->pool()[2].get(), first[0]);
    frame(40);  // the top-up takes them from the front, and advances them at once
    ASSERT_EQ(ps->liveParticles().size(), 3u);
    EXPECT_EQ(ps->liveParticles()[0].view.get(), first[2]);
    EXPECT_EQ(ps->liveParticles()[2].view.get(), first[0]);
    for (auto& p : ps->liveParticles()) EXPECT_EQ(p.life, 40u) << "emitted this frame, advanced this frame";
    EXPECT_EQ(ps->getChildAt(0).get(), first[0]) << "views keep their place among the children";
}

// ---- Motion, bounds, fading

TEST_F(ParticleFixture, ABoundEndsAParticleBeyondItOnlyWhileMovingOutward) {
    struct Case {
        const char* bound;
        double angle;
    };
    for (const Case& c : {Case{"minX", 180}, Case{"maxX", 0}, Case{"minY", -90}, Case{"maxY", 90}}) {
        SCOPED_TRACE(c.bound);
        // Speed 1000 covers 50 in a 50 ms frame. Two frames reach the limit of 100 exactly, which
        // is still inside, and the third reaches 150. Angle 0 points right and 90 down, since y
        // grows downwards.
        const double limit = std::string(c.bound).rfind("min", 0) == 0 ? -100 : 100;
        auto ps = exact({{"startParticles", 1}, {"maxParticles", 1}, {"speed", 1000}, {"gravity", XY{0, 0}},
                         {"lifespan", 100000}, {"emitAngle", c.angle}, {c.bound, limit}});
        ps->start();
        frames(2, 50);  // 100 from the emitter: at the bound, not beyond
        EXPECT_EQ(ps->liveParticles().size(), 1u);
        // Stopped before the particle ends, the system does not top up again and so can finish in
        // the very frame that ends it.
        ps->stop();
        frame(50);  // 150: beyond and moving outward
        EXPECT_TRUE(ps->isFinished());
    }

    // Below maxY but rising: it lives until it falls back past the bound.
    auto ps = exact({{"startParticles", 1}, {"maxParticles", 1}, {"emitter", XY{0, 200}}, {"maxY", 100},
                     {"emitAngle", -90}, {"speed", 400}, {"gravity", XY{0, 800}}, {"lifespan", 100000}});
    ps->start();
    ps->stop();
    std::vector<double> ys;
    // Each 100 ms frame moves by the old speed and then adds 80 of gravity: -400 gives y 160, -320
    // gives 128, then 104, 88, 80, 80, 88. The eighth frame moves by 16 to 104, now downwards and
    // beyond 100, which ends the particle.
    for (int i = 0; i < 7; ++i) {
        frame(100);
        ASSERT_FALSE(ps->isFinished()) << "frame " << i + 1;
        ys.push_back(ps->liveParticles()[0].view->y());
    }
    EXPECT_NEAR(ys[0], 160, 1e-9);  // beyond maxY, moving up: kept
    EXPECT_NEAR(ys[4], 80, 1e-9);   // the top of its flight
    frame(100);                     // 104 and falling
    EXPECT_TRUE(ps->isFinished());
}

TEST_F(ParticleFixture, FadeOutKeepsAParticleLongerAndFadesItLinearly) {
    // Equal start and end opacity leave the fade as the only thing that changes alpha. Life and
    // fade together last 500 + 1000 ms, 15 frames of 100.
    auto ps = exact({{"startParticles", 1}, {"maxParticles", 1}, {"lifespan", 500}, {"fadeOut", 1000},
                     {"startAlpha", 1}, {"endAlpha", 1}});
    ps->start();
    ps->stop();
    // Keeps its own reference to the view, because the particle's record leaves the live list when
    // it ends.
    auto view = ps->liveParticles()[0].view;
    frames(5, 100);  // the life
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
    frame(100);
    EXPECT_NEAR(view->alpha(), 0.9, 1e-9);
    frames(4, 100);
    EXPECT_NEAR(view->alpha(), 0.5, 1e-9);
    frames(5, 100);  // the fading time is used up
    EXPECT_NEAR(view->alpha(), 0, 1e-9);
    EXPECT_FALSE(ps->isFinished());
    // At 1500 ms the particle is invisible but still live; the age check of the next frame removes
    // it.
    frame(100);
    EXPECT_TRUE(ps->isFinished());
}

TEST_F(ParticleFixture, ScaleAndOpacityMoveLinearlyOverTheLife) {
    auto grow = exact({{"startParticles", 1}, {"maxParticles", 1}, {"lifespan", 500}, {"startScale", 0.6},
                       {"endScale", 1}});
    grow->start();
    // The reference stays valid only while the live list does not change: maxParticles 1 prevents
    // another emission, and four frames of 125 ms do not yet end the particle.
    auto& p = grow->liveParticles()[0];
    frames(2, 125);
    // Halfway, at 250 of 500 ms: 0.6 + 0.4 / 2 = 0.8 for the scale, and 0.8 + 0.2 / 2 = 0.9 for
    // the default opacity.
    EXPECT_NEAR(p.view->scaleX(), 0.8, 1e-9);
    EXPECT_NEAR(p.view->scaleY(), 0.8, 1e-9);
    EXPECT_NEAR(p.view->alpha(), 0.9, 1e-9);
    frames(2, 125);
    EXPECT_NEAR(p.view->scaleX(), 1, 1e-9);
    EXPECT_NEAR(p.view->alpha(), 1, 1e-9);

    // endScale "": each particle keeps its own drawn start scale.
    auto keep = exact({{"startParticles", 20}, {"lifespan", 500}, {"startScale", 0.6}, {"startScaleVars", 0.4},
                       {"endScale", ""}, {"endScaleVars", 3}});
    keep->start();
    std::vector<double> before;
    for (auto& q : keep->liveParticles()) before.push_back(q.view->scaleX());
    // 400 ms stays within the life of 500, so the first twenty particles keep their indexes; later
    // emissions are appended behind them.
    frames(4, 100);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(keep->liveParticles()[i].view->scaleX(), before[i]);
    // Shows that the start scales really differ. Were they all equal, the loop above could not
    // tell a particle's own scale from a shared one.
    EXPECT_NE(*std::min_element(before.begin(), before.end()), *std::max_element(before.begin(), before.end()));
}

TEST_F(ParticleFixture, ZeroAndNegativeLivesEndAtOnceWithoutFaults) {
    struct Case {
        const char* what;
        double lifespan;
        double variance;
        double fadeOut;
    };
    const Case cases[] = {{"life 0", 0, 0, 0},
                          {"negative life", -500, 0, 0},
                          {"spread below 0", 10, 400, 0},
                          {"life 0 with a fade", 0, 0, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ps = ParticleSystem::create<Dot>(
            {{"startParticles", 5}, {"lifespan", c.lifespan}, {"lifespanVariance", c.variance}, {"fadeOut", c.fadeOut}});
        parent->addChild(ps);
        ps->start();
        for (auto& p : ps->liveParticles()) {
            // The highest life that can be drawn is 10 + 400 / 2 = 210. A negative life stored
            // unsigned would wrap to a huge number and fail here.
            EXPECT_LE(p.lifes, 210u);
            // A rate of change divided by a life of 0 would be infinite or NaN and would spoil the
            // view's opacity or scale.
            EXPECT_TRUE(std::isfinite(p.alphaSpeed));
            EXPECT_TRUE(std::isfinite(p.scaleSpeed));
        }
        ps->stop();
        // The longest life, 210, is passed at 250 ms in the fifth frame, and the sixth removes the
        // particle. The case with a fade of 200 ms gets two frames more.
        frames(c.fadeOut > 0 ? 8 : 6, 50);
        EXPECT_TRUE(ps->isFinished());
    }
}

// ---- Start, pause, stop, finish

TEST_F(ParticleFixture, ADurationEndsEmissionThenTheSystemDrainsAndRemovesItself) {
    auto ps = exact({{"startParticles", 2}, {"createInterval", 0}, {"lifespan", 200}});
    ps->start(100);
    EXPECT_EQ(frameListeners(), 1u);
    frames(2, 40);  // 80 ms: a timed emission each frame
    EXPECT_EQ(ps->liveParticles().size(), 4u);
    frame(40);  // 120 ms: stopped, nothing more emitted
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->liveParticles().size(), 4u);
    std::size_t lastLive = 4;
    // Once stopped, the live count may fall but not rise. The limit of 20 frames keeps a system
    // that fails to finish from hanging the test.
    for (int i = 0; i < 20 && !ps->isFinished(); ++i) {
        frame(40);
        EXPECT_LE(ps->liveParticles().size(), lastLive);
        lastLive = ps->liveParticles().size();
    }
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->parent(), nullptr);
    EXPECT_EQ(ps->numChildren(), 0);
    EXPECT_EQ(frameListeners(), 0u);

    // Spent: a later start does nothing.
    ps->start();
    frame(40);
    EXPECT_EQ(ps->numChildren(), 0);
    EXPECT_EQ(frameListeners(), 0u);
}

TEST_F(ParticleFixture, DurationZeroOnlyTopsUpAndNeverStopsByItself) {
    // An interval of 0 would emit in every frame if timed emission ran; with duration 0 the count
    // must still not exceed startParticles.
    auto ps = exact({{"startParticles", 3}, {"createInterval", 0}, {"lifespan", 100}});
    ps->start(0);
    for (int i = 0; i < 50; ++i) {
        frame(40);
        EXPECT_LE(ps->liveParticles().size(), 3u);
    }
    EXPECT_FALSE(ps->isStopped());
    EXPECT_EQ(ps->parent(), parent.get());
    // The particles live in cycles of four frames: age 40, 80, 120, then gone. This is frame 51,
    // the third of its cycle, so all three are there; frame 52 would show none.
    frame(40);
    EXPECT_EQ(ps->liveParticles().size(), 3u);
}

TEST_F(ParticleFixture, PauseHoldsEmissionAndStartDoesNotLiftIt) {
    auto ps = exact({{"startParticles", 3}, {"createInterval", 0}, {"lifespan", 100}});
    ps->start();
    ps->pause(true);
    frames(5, 40);  // live ones end; no top-up, no timed emission
    EXPECT_EQ(ps->liveParticles().size(), 0u);
    ps->start();
    frame(40);
    EXPECT_EQ(ps->liveParticles().size(), 0u);
    EXPECT_TRUE(ps->isPaused());
    ps->pause(false);
    frame(40);
    // The count is 3 and not 4 although the interval is 0: a frame that tops up makes no timed
    // emission as well.
    EXPECT_EQ(ps->liveParticles().size(), 3u);
}

TEST_F(ParticleFixture, AStoppedPausedSystemWaitsForUnpauseBeforeFinishing) {
    auto ps = exact({{"startParticles", 3}, {"lifespan", 100}});
    ps->start();
    ps->pause(true);
    ps->stop();
    // All particles end within four frames, yet the paused system keeps its listener and its place
    // in the parent. An owner has to lift the pause or call destroy() to release it.
    frames(10, 40);
    EXPECT_EQ(ps->liveParticles().size(), 0u);
    EXPECT_FALSE(ps->isFinished());
    EXPECT_EQ(ps->parent(), parent.get());
    EXPECT_EQ(frameListeners(), 1u);
    ps->pause(false);
    frame(40);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(frameListeners(), 0u);
}

TEST_F(ParticleFixture, AStoppedSystemResumesWithStartUntilItHasFinished) {
    auto ps = exact({{"startParticles", 3}, {"createInterval", 1000}, {"lifespan", 100}});
    ps->start();
    ps->stop();
    // One frame brings the particles to age 40 of 100, so the system is still draining and has not
    // finished when it is started again.
    frame(40);
    ps->start();  // not finished yet: emission goes on
    EXPECT_FALSE(ps->isStopped());
    frames(10, 40);
    EXPECT_FALSE(ps->isFinished());
    EXPECT_GT(ps->liveParticles().size(), 0u) << "the top-up goes on";
}

TEST_F(ParticleFixture, ASystemOutsideTheDisplayTreeOnlyUnhooksWhenItFinishes) {
    auto ps = ParticleSystem::create<Dot>({{"startParticles", 2}, {"lifespan", 50}, {"lifespanVariance", 0}});
    // The duration of 10 ms runs out within the first frame. Having no parent, the system must
    // finish without being removed from one.
    ps->start(10);
    frames(5, 40);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(frameListeners(), 0u);
}

// The owner of a system (a cooking step) releases it in its destroy, paused or
// not, so no frame listener outlives the step.
class PourStep : public game::SubTaskBase {
public:
    using SubTaskBase::SubTaskBase;
    void setup() override {
        pour = ParticleSystem::create<Dot>({{"startParticles", 4}});
        view->addChild(pour);
    }
    // Leaves the system both paused and stopped, the state in which it does not finish by itself,
    // so that only destroy() can release it.
    void start() override {
        pour->start();
        pour->pause(true);
        pour->stop();
    }
    std::shared_ptr<ParticleSystem> pour;

protected:
    void onDestroy() override { pour->destroy(); }
};

TEST_F(ParticleFixture, ADestroyedOwnerLeavesNoFrameListenerBehind) {
    auto view = std::make_shared<engine::MovieClip>();
    parent->addChild(view);
    auto step = game::SubTaskBase::create<PourStep>(view);
    step->start();
    frames(3, 40);
    ASSERT_EQ(frameListeners(), 1u);
    step->destroy();
    // A repeated destroy has to be harmless.
    step->destroy();
    EXPECT_EQ(frameListeners(), 0u);
    EXPECT_TRUE(step->pour->isFinished());
    EXPECT_EQ(view->numChildren(), 0);
    frames(3, 40);

    // A system dropped by everyone goes with its listener.
    {
        // Nobody calls destroy() on this one. Its listener must not keep the system alive, and
        // must itself be gone after the next frame.
        auto loose = ParticleSystem::create<Dot>();
        loose->start();
        EXPECT_EQ(frameListeners(), 1u);
    }
    frame(40);
    EXPECT_EQ(frameListeners(), 0u);
}

TEST_F(ParticleFixture, TheEmitterMovesNewParticlesOnly) {
    // Without speed and gravity a particle stays where it was emitted, so its position tells which
    // emitter it came from.
    auto ps = exact({{"startParticles", 1}, {"maxParticles", 5}, {"createInterval", 0}, {"speed", 0},
                     {"gravity", XY{0, 0}}, {"lifespan", 100000}});
    ps->start();
    ps->setEmitter({300, 400});
    frame(40);
    ASSERT_EQ(ps->liveParticles().size(), 2u);
    EXPECT_EQ(ps->liveParticles()[0].view->x(), 0);
    EXPECT_EQ(ps->liveParticles()[1].view->x(), 300);
    EXPECT_EQ(ps->liveParticles()[1].view->y(), 400);
}

}  // namespace
}  // namespace particles_test
