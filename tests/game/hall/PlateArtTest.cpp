// The dish on the hall's plate is the dish the kitchen finished: the colours
// that make up the kitchen's last picture of each dish are the colours of its
// plate, and every dish rests on the plate rather than hovering over it.
// With LT_SHOTS_DIR set, a sheet of the served plates beside the kitchen's
// finished dishes is written (plate-dishes.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HallFixture.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/MovieClip.hpp"

namespace hall_test {
namespace {

// One picture of the kitchen: a symbol drawn without the named children
// (the sauces and seasonings picked at the end, which the plate draws as
// choices of its own).
struct KitchenPicture {
    const char* symbol;
    std::vector<std::string> hidden;
};

struct PlateDish {
    int food;
    const char* dish;                      // the dish's clip in the plate's content
    std::vector<std::string> choices;      // its result clips, left out of the comparison
    std::vector<KitchenPicture> kitchen;   // what the kitchen's last step shows of it
    bool standsUp = false;                 // taller than the plate is deep (the pudding)
};

void PrintTo(const PlateDish& d, std::ostream* o) { *o << d.dish; }

const PlateDish kPlates[] = {
    {2, "mkl", {}, {{"MKLFinishedDish", {"plate"}}}},
    {3, "shala", {"jiang"}, {{"ShaLaBowl", {"jiang"}}}},
    {4, "pizza", {"jiang"}, {{"PizzaSeasoned", {"jiang"}}}},
    {5, "beaf", {"jiangliao"}, {{"BeafPlate", {"jiangliao", "jiang"}}}},
    {6, "soap", {"tiaoliao"}, {{"MushroomSoupBowl", {"tiaoliao"}}}},
    // The spaghetti's meat sauce is the saute of the pan it was cooked in.
    {7, "yimian", {"jiang"},
     {{"YiMianPlate", {"rouJiang", "jiang", "jiangC"}},
      {"YiMianPanContent", {"area", "hotOil", "butter", "fanQie", "yangCong", "peiGen", "huLuoBo", "paopao"}}}},
    {8, "buding", {"decos"}, {{"BuDingPudding", {"decos"}}}, true},
    {9, "xueYu", {"jiang"}, {{"CodPlate", {"jiang", "jiangC"}}}},
    {10, "maco", {"jiang"}, {{"MacoSaucePlate", {"jiang", "jiangC"}}}},
};

constexpr int kSize = 900;

int distance(std::uint32_t p, std::uint32_t q) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
    return d;
}

// Food, not the white and grey of plates and bowls' rims, nor the backdrop.
bool isFood(std::uint32_t p) {
    if ((p >> 24) < 0xF0) return false;
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 32;
}

class PlateArt : public FrontOfHouse {
protected:
    // A clip drawn centred on a transparent picture, scaled to fit it.
    static std::shared_ptr<engine::BitmapData> drawn(engine::DisplayObject& clip, double size = kSize) {
        auto b = std::make_shared<engine::BitmapData>(kSize, kSize, true, 0x00000000);
        const engine::Rect box = clip.getBounds(&clip);
        const double scale = std::min(size / std::max(box.width, 1.0), size / std::max(box.height, 1.0));
        b->draw(clip, engine::Matrix{scale, 0, 0, scale, kSize / 2.0 - scale * (box.x + box.width / 2),
                                     kSize / 2.0 - scale * (box.y + box.height / 2)});
        return b;
    }

    // The food colours (to 1/16 of each channel) and their share of the food's pixels.
    static std::map<std::uint32_t, double> palette(const engine::BitmapData& b) {
        std::map<std::uint32_t, int> count;
        int food = 0;
        for (int y = 0; y < kSize; y += 2)
            for (int x = 0; x < kSize; x += 2)
                if (std::uint32_t p = b.getPixel32(x, y); isFood(p)) {
                    ++count[p & 0xF0F0F0];
                    ++food;
                }
        std::map<std::uint32_t, double> share;
        for (const auto& [c, n] : count) share[c] = n / double(std::max(food, 1));
        return share;
    }

    // The hall's plate serving the dish (the eating wipe, a mask, left out).
    std::shared_ptr<engine::MovieClip> plate(const PlateDish& d) {
        auto p = h.library().createClip("Hall_Plate");
        EXPECT_TRUE(p);
        if (!p) return nullptr;
        p->getChild<engine::MovieClip>("disk")->gotoAndStop(d.food);
        p->getChild<engine::MovieClip>("content")->gotoAndStop(d.food);
        p->removeChild(p->getChildByName("maskView"));
        return p;
    }

    // The kitchen's picture without its hidden children.
    std::shared_ptr<engine::MovieClip> cooked(const KitchenPicture& picture) {
        auto clip = h.library().createClip(picture.symbol);
        EXPECT_TRUE(clip) << picture.symbol;
        if (!clip) return nullptr;
        for (const auto& name : picture.hidden) {
            auto part = clip->getChildByName(name);
            EXPECT_TRUE(part) << picture.symbol << " has no " << name;
            if (part) part->setVisible(false);
        }
        return clip;
    }
};

class PlateLooksCooked : public PlateArt, public ::testing::WithParamInterface<PlateDish> {};

TEST_P(PlateLooksCooked, InTheKitchensColours) {
    const PlateDish& d = GetParam();
    auto p = plate(d);
    ASSERT_TRUE(p);
    auto dish = p->getChild<engine::MovieClip>("content")->getChild<engine::MovieClip>(d.dish);
    ASSERT_TRUE(dish) << d.dish;
    for (const auto& name : d.choices) {
        auto choice = dish->getChildByName(name);
        ASSERT_TRUE(choice) << name;
        choice->setVisible(false);
    }
    const auto served = palette(*drawn(*dish));
    auto near = [&](std::uint32_t colour) {
        double share = 0;
        for (const auto& [c, s] : served)
            if (distance(c, colour) <= 48) share += s;
        return share;
    };

    std::ostringstream missing;
    for (const auto& picture : d.kitchen) {
        auto kitchen = cooked(picture);
        ASSERT_TRUE(kitchen);
        // Each colour that makes up a tenth of the kitchen's dish is on the plate too.
        for (const auto& [colour, share] : palette(*drawn(*kitchen)))
            if (share >= 0.1 && near(colour) < share / 4)
                missing << "\n  " << picture.symbol << "'s #" << std::hex << colour << std::dec << " ("
                        << int(share * 100) << "% of it) is " << int(near(colour) * 100) << "% of the plate";
    }
    EXPECT_TRUE(missing.str().empty()) << d.dish << missing.str();
}

INSTANTIATE_TEST_SUITE_P(Dishes, PlateLooksCooked, ::testing::ValuesIn(kPlates),
                         [](const auto& info) { return std::string(info.param.dish); });

// A dish rests on the plate: its foot lies on the plate's face, below the far
// rim and not beyond the near one, and a flat dish lies within the plate's
// outline (its middle too), not upright above it.
TEST_F(PlateArt, EveryDishRestsOnThePlate) {
    std::ostringstream off;
    for (const PlateDish& d : kPlates) {
        auto p = plate(d);
        ASSERT_TRUE(p);
        const engine::Rect disk = p->getChild<engine::MovieClip>("disk")->getBounds(p.get());
        const engine::Rect dish =
            p->getChild<engine::MovieClip>("content")->getChild<engine::MovieClip>(d.dish)->getBounds(p.get());
        const double middle = dish.y + dish.height / 2, foot = dish.y + dish.height;
        const bool footOnFace = foot > disk.y + disk.height / 3 && foot <= disk.y + disk.height;
        if (!footOnFace || (!d.standsUp && (middle < disk.y || middle > disk.y + disk.height)))
            off << "\n  " << d.dish << ": its middle at y " << middle << ", its foot at " << dish.y + dish.height
                << "; the plate spans y " << disk.y << " to " << disk.y + disk.height;
    }
    EXPECT_TRUE(off.str().empty()) << off.str();
}

// Not a check: the served plates beside the kitchen's finished dishes.
TEST_F(PlateArt, SheetOfServedDishes) {
    const char* dir = std::getenv("LT_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "LT_SHOTS_DIR not set";
    constexpr int cell = 300;
    engine::BitmapData sheet(cell * 3, cell * int(std::size(kPlates)), false, 0xFFF6E7C8);
    int row = 0;
    for (const PlateDish& d : kPlates) {
        auto p = plate(d);
        ASSERT_TRUE(p);
        sheet.draw(*drawn(*p), engine::Matrix{cell / double(kSize), 0, 0, cell / double(kSize), 0, double(row * cell)});
        int col = 1;
        for (const auto& picture : d.kitchen) {
            auto kitchen = cooked(picture);
            ASSERT_TRUE(kitchen);
            sheet.draw(*drawn(*kitchen),
                       engine::Matrix{cell / double(kSize), 0, 0, cell / double(kSize), double(col++ * cell), double(row * cell)});
        }
        ++row;
    }
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sheet.savePng((std::filesystem::path(dir) / "plate-dishes.png").string()));
}

}  // namespace
}  // namespace hall_test
