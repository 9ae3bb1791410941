#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/testing/Harness.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/resetCoreForTests.hpp"

namespace cutpaint_test {

// A sprite holding one filled polygon (its own coordinates).
inline std::shared_ptr<engine::Sprite> polygonClip(const std::vector<engine::Point>& points,
                                                   std::uint32_t rgb = 0xCC3322, double alpha = 1) {
    auto clip = std::make_shared<engine::Sprite>();
    auto shape = std::make_shared<engine::Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawPolygon(points);
    shape->graphics().endFill();
    clip->addChild(shape);
    return clip;
}

// A headless engine with a board (a sprite at the stage origin, so board and
// stage coordinates agree) to put test clips on, the game's sound manager on
// a silent sound system that logs what starts, and fresh core services.
class CutPaintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::resetCoreForTests();
        game::SoundCtrller::resetForTests();
        auto lib = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(engine::testing::Harness::sourceAssets() / "sounds.json"));
        sound_ = std::make_shared<engine::sound::SoundSystem>(lib, engine::sound::makeSilentBackend(), h.clock());
        previousSound_ = engine::sound::SoundSystem::install(sound_);
        sound_->log().setEnabled(true);
        board = std::make_shared<engine::Sprite>();
        board->setName("board");
        h.stage().addChild(board);
    }

    void TearDown() override {
        game::SoundCtrller::resetForTests();
        engine::sound::SoundSystem::install(previousSound_);
        game::resetCoreForTests();
    }

    std::vector<std::string> soundsStarted() const {
        return sound_->log().ids(engine::sound::SoundEvent::Kind::Started);
    }

    // The board as drawn (stage pixels), over its first w x h pixels.
    std::shared_ptr<engine::BitmapData> snapshot(int w = 1400, int h = 900) const {
        auto bmp = std::make_shared<engine::BitmapData>(w, h);
        bmp->draw(*board);
        return bmp;
    }

    static std::uint8_t alphaAt(const engine::BitmapData& bmp, int x, int y) {
        return std::uint8_t(bmp.getPixel32(x, y) >> 24);
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::Sprite> board;
    std::shared_ptr<engine::sound::SoundSystem> sound_;
    std::shared_ptr<engine::sound::SoundSystem> previousSound_;
};

}  // namespace cutpaint_test
