/*
 * Checks the small display objects that particle systems emit, first on their own and then through
 * running systems. The drawn dots need no library; their single circle is compared with a table.
 * The clip items come from the library file that the fixture loads, and a ParticleSystem added to
 * parent emits them before the tests look at its live particles. Clip items with a reset choose
 * their look at emission, while a clip without one must come out stopped on frame 1. Random
 * choices are checked by range and spread, not by exact value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Shape.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/particleViews/AirItem.hpp"
#include "game/ui/particleViews/BaiHuJiao.hpp"
#include "game/ui/particleViews/FanQieJiang.hpp"
#include "game/ui/particleViews/GanLanYouItem.hpp"
#include "game/ui/particleViews/HeiHuJiao.hpp"
#include "game/ui/particleViews/HeiHuJiaoItem.hpp"
#include "game/ui/particleViews/HeiJiaoJiang.hpp"
#include "game/ui/particleViews/JieMe.hpp"
#include "game/ui/particleViews/JieMoJiang.hpp"
#include "game/ui/particleViews/LaJiao.hpp"
#include "game/ui/particleViews/MianFenItem.hpp"
#include "game/ui/particleViews/ShengCaiXie.hpp"
#include "game/ui/particleViews/SugarItem.hpp"
#include "game/ui/particleViews/TiaoWeiLiao.hpp"
#include "game/ui/particleViews/VanillaItem.hpp"
#include "game/ui/particleViews/WaterItem.hpp"
#include "game/ui/particleViews/XingRenFenItem.hpp"
#include "game/ui/particleViews/bindParticleViews.hpp"
#include "tests/support/ParticleFixture.hpp"

namespace particles_test {
namespace {

using game::ParticleSystem;

// One row of the dot table. hasReset says whether the class also derives from ParticleItem, and
// the test checks the cast both ways.
struct Look {
    const char* name;
    std::function<std::shared_ptr<engine::Shape>()> make;
    std::uint32_t color;
    double radius;
    double alpha;
    std::vector<engine::BlurFilter> filters;
    bool hasReset;
};

// Wraps the construction of T in a function that returns the base pointer, so that different
// classes fit in one array. T needs a default constructor.
template <class T>
std::function<std::shared_ptr<engine::Shape>()> maker() {
    return [] { return std::make_shared<T>(); };
}

TEST(ParticleItemLooks, EachDotHasItsColourRadiusAndBlur) {
    const Look looks[] = {
        {"SugarItem", maker<game::SugarItem>(), 0xFFFFFF, 12, 1, {}, true},
        {"HeiHuJiaoItem", maker<game::HeiHuJiaoItem>(), 0x3A1D18, 12, 1, {}, true},
        {"AirItem", maker<game::AirItem>(), 0xFFFFFF, 10, 0.7, {{8, 8, 1}}, true},
        {"TiaoWeiLiao", maker<game::TiaoWeiLiao>(), 0xFFFFFF, 10, 1, {}, false},
        {"FanQieJiang", maker<game::FanQieJiang>(), 0xFF3B15, 20, 1, {{8, 8, 3}}, false},
        {"JieMoJiang", maker<game::JieMoJiang>(), 0xCDD70D, 20, 1, {}, false},
        {"HeiJiaoJiang", maker<game::HeiJiaoJiang>(), 0x481406, 20, 1, {}, false},
        {"VanillaItem", maker<game::VanillaItem>(), 0x7A4A24, 12, 1, {}, false},
        {"GanLanYouItem", maker<game::GanLanYouItem>(), 0xFAC900, 30, 1, {}, false},
        {"LaJiao", maker<game::LaJiao>(), 0xED4545, 10, 1, {}, false},
        {"HeiHuJiao", maker<game::HeiHuJiao>(), 0xB56312, 10, 1, {}, false},
        {"JieMe", maker<game::JieMe>(), 0xA4AD04, 10, 1, {}, false},
        {"BaiHuJiao", maker<game::BaiHuJiao>(), 0xEFE6D2, 10, 1, {}, false},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        auto item = l.make();
        ASSERT_EQ(item->graphics().items().size(), 1u) << "one filled circle, drawn once";
        const auto& fill = item->graphics().items()[0].fill;
        EXPECT_TRUE(fill.enabled);
        EXPECT_EQ(fill.color, l.color);
        EXPECT_DOUBLE_EQ(fill.alpha, l.alpha);
        // The circle is centred on the item's own origin: radius 12 gives a box that starts at
        // -12, -12 and is 24 wide and high.
        EXPECT_EQ(item->graphics().bounds(false), (engine::Rect{-l.radius, -l.radius, 2 * l.radius, 2 * l.radius}));
        EXPECT_EQ(item->filters, l.filters);
        EXPECT_EQ(dynamic_cast<game::ParticleItem*>(item.get()) != nullptr, l.hasReset);
    }
}

class ParticleClipItems : public ParticleFixture {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        // The source tree's file, wherever the test runs from.
        auto errors = h.library().loadFile(std::filesystem::path(LT_SOURCE_DIR) / "assets" / "library" / "particles.json");
        // Load errors fail the test with their own text, which is easier to trace than a clip that
        // later cannot be made.
        for (auto& e : errors) ADD_FAILURE() << e;
    }
};

TEST_F(ParticleClipItems, TheLibraryHoldsEveryItemClipAndBindsTheClasses) {
    // Comes before the clips are made; the casts below check that createClip then builds the bound
    // class and not a plain clip.
    game::bindParticleViews(h.library());
    for (const char* sym : {"MianFenItem", "WaterItem", "XingRenFenItem", "ShengCaiXie"}) {
        auto clip = h.library().createClip(sym);
        ASSERT_TRUE(clip) << sym;
        EXPECT_NE(dynamic_cast<game::ParticleItem*>(clip.get()), nullptr) << sym << " is made as its class";
        EXPECT_GE(clip->totalFrames(), 2) << sym << " has several looks";
        EXPECT_FALSE(clip->getBounds(clip.get()).isEmpty());
    }
    for (const char* sym : {"TPL_STAR_ITEM", "TPL_HOT_AIR", "TPL_YANGCONG_ITEM"}) {
        auto clip = h.library().createClip(sym);
        ASSERT_TRUE(clip) << sym;
        EXPECT_FALSE(clip->getBounds(clip.get()).isEmpty()) << sym;
    }
}

// Flakes pick a random frame and blur at every emission: reset runs after the
// system put the clip on frame 1, so its choice is the one shown.
template <class T>
void checkFlakes(const std::shared_ptr<engine::Sprite>& parent) {
    // Start and maximum are both 40, so start() emits them all at once and no frame has to pass
    // before the live particles are read.
    auto ps = ParticleSystem::create<T>({{"startParticles", 40}, {"maxParticles", 40}});
    parent->addChild(ps);
    ps->start();
    std::set<int> shown;
    for (auto& p : ps->liveParticles()) {
        auto* clip = dynamic_cast<T*>(p.view.get());
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->isPlaying());
        shown.insert(clip->currentFrame());
        ASSERT_EQ(clip->filters.size(), 1u);
        const auto& blur = clip->filters[0];
        EXPECT_GE(blur.blurX, 4);
        EXPECT_LT(blur.blurX, 8);
        EXPECT_EQ(blur.blurY, blur.blurX);
        EXPECT_EQ(blur.quality, 3);
    }
    // Relies on enough draws: with three equally likely frames, 40 draws miss one with a chance of
    // about 3 * (2/3)^40, under one in a million. Fewer particles would make the check less
    // steady.
    EXPECT_EQ(shown.size(), std::size_t(ps->liveParticles()[0].view->asMovieClip()->totalFrames()))
        << "every frame is drawn";
}

TEST_F(ParticleClipItems, FlakesShowARandomFrameAndBlur) {
    checkFlakes<game::MianFenItem>(parent);
    checkFlakes<game::WaterItem>(parent);
    checkFlakes<game::XingRenFenItem>(parent);
}

TEST_F(ParticleClipItems, LettuceShowsARandomFrameAndRotation) {
    auto ps = ParticleSystem::create<game::ShengCaiXie>({{"startParticles", 30}});
    parent->addChild(ps);
    ps->start();
    std::set<int> shown;
    // Starts the two limits the wrong way round so that real rotations replace them. Just the
    // distance between them is tested, so it does not matter whether angles run from 0 to 360 or
    // from -180 to 180.
    double lo = 360, hi = -360;
    for (auto& p : ps->liveParticles()) {
        auto* clip = p.view->asMovieClip();
        shown.insert(clip->currentFrame());
        lo = std::min(lo, p.view->rotation());
        hi = std::max(hi, p.view->rotation());
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_GT(hi - lo, 180) << "rotations spread over the whole turn";
}

TEST_F(ParticleClipItems, AClipWithoutResetIsEmittedStoppedOnItsFirstFrame) {
    engine::Library::Source src;
    src.fileName = "test.json";
    src.text = R"({"symbols": {"Blink": {"frames": 3, "children": [
                    {"shape": {"type": "circle", "x": 0, "y": 0, "radius": 4, "fill": "#000000"}}]}}})";
    auto errors = h.library().load({src});
    ASSERT_TRUE(errors.empty());
    auto ps = ParticleSystem::create("Blink", {{"startParticles", 2}, {"maxParticles", 3}, {"createInterval", 0}});
    parent->addChild(ps);
    // Two frames pass before start() so that the clips leave frame 1. The check on pool()[2]
    // proves it; without that, finding frame 1 later would not show a rewind.
    frames(2, 40);  // hidden pooled clips play on
    auto third = ps->pool()[2]->asMovieClip();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->currentFrame(), 1);
    ps->start();
    // start() emits two particles and this frame, with an interval of 0, brings the third, where
    // the maximum of 3 ends it. The clip seen off frame 1 is then among the live ones.
    frame(40);
    ASSERT_EQ(ps->liveParticles().size(), 3u);
    for (auto& p : ps->liveParticles()) {
        EXPECT_EQ(p.view->asMovieClip()->currentFrame(), 1);
        EXPECT_FALSE(p.view->asMovieClip()->isPlaying());
    }
}

TEST_F(ParticleClipItems, AMissingItemSymbolGivesAnEmptyPoolThatEmitsNothing) {
    // The unknown symbol is traced and leaves the system without children, so start() has nothing
    // to emit. stop() must still lead to isFinished() a frame later, or code waiting for the end
    // would never see it.
    auto ps = ParticleSystem::create("TPL_NO_SUCH_ITEM", {{"startParticles", 3}});
    parent->addChild(ps);
    EXPECT_TRUE(h.traced("TPL_NO_SUCH_ITEM"));
    ps->start();
    frames(3, 40);
    EXPECT_EQ(ps->numChildren(), 0);
    EXPECT_EQ(ps->liveParticles().size(), 0u);
    ps->stop();
    frame(40);
    EXPECT_TRUE(ps->isFinished());
}

}  // namespace
}  // namespace particles_test
