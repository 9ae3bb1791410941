#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "MaKaLongMoves.hpp"
#include "game/vo/Constant.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace makalong_test {
namespace {

struct LookCase {
    const char* what;
    const char* kitchen;  // the kitchen's clip (makalong.json)
    const char* plate;    // the hall's clip (hall.json)
    int frames;
};

class PlateLooksTest : public test_support::KitchenFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    PlateLooksTest() : KitchenFixture({game::Constant::FOOD_MA_KA_LONG}) {}

    // The colour at the centre of `clip` shown alone on frame `frame`.
    std::uint32_t centreColour(const std::shared_ptr<engine::MovieClip>& clip, int frame) {
        clip->gotoAndStop(frame);
        clip->setPosition(960, 540);
        scene->addChild(clip);
        h.frames(1);
        auto shot = h.screenshot();
        scene->removeChild(clip.get());
        return shot ? shot->getPixel32(960, 540) : 0;
    }
};

// The hall serves the macarons the child made: a shell colour or a filling
// of number n on the plate looks like number n in the kitchen.
TEST_P(PlateLooksTest, ThePlateShowsEachNumberInTheKitchensColour) {
    const LookCase& c = GetParam();
    engine::Library front;
    for (const char* file : {"core.json", "customers.json", "book.json", "mainapp.json", "dormant.json", "hall.json"})
        for (auto& e : front.loadFile(engine::testing::Harness::sourceAssets() / "library" / file)) ADD_FAILURE() << e;
    for (int n = 1; n <= c.frames; ++n) {
        SCOPED_TRACE(n);
        auto kitchen = h.library().createClip(c.kitchen);
        auto plate = front.createClip(c.plate);
        ASSERT_TRUE(kitchen && plate);
        const std::uint32_t k = centreColour(kitchen, n), p = centreColour(plate, n);
        for (int shift : {16, 8, 0}) EXPECT_LE(std::abs(int((k >> shift) & 0xFF) - int((p >> shift) & 0xFF)), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Macaron, PlateLooksTest,
                         ::testing::Values(LookCase{"shell", "MKLShell", "Plate_MklShell", 6},
                                           LookCase{"filling", "MKLFillLayer", "Plate_MklFilling", 3}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace makalong_test
