// The ingredient cards carry no words: a child tells the nineteen ingredients
// apart by their drawings alone, so every two cards must look clearly
// different. With LT_SCREENSHOT_DIR set, a sheet of every card above its
// outline is written (ingredient-cards.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "HallFixture.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/MovieClip.hpp"

namespace hall_test {
namespace {

constexpr int kCell = 220;

class IngredientArt : public FrontOfHouse {
protected:
    // The clip on the frame of ingredient `id`, drawn centred in a cell.
    std::shared_ptr<engine::BitmapData> drawn(const char* symbol, int id) {
        auto clip = h.library().createClip(symbol);
        EXPECT_TRUE(clip) << symbol;
        auto b = std::make_shared<engine::BitmapData>(kCell, kCell, false, 0xFFFFFFFF);
        if (!clip) return b;
        clip->gotoAndStop(id);
        b->draw(*clip, engine::Matrix{1, 0, 0, 1, kCell / 2.0, kCell / 2.0});
        return b;
    }

    // Share of the pixels whose colour differs clearly between two drawings.
    static double difference(const engine::BitmapData& a, const engine::BitmapData& b) {
        int differ = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                int d = 0;
                for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                if (d > 90) ++differ;
            }
        return differ / double(kCell * kCell);
    }
};

TEST_F(IngredientArt, EveryTwoCardsLookClearlyDifferent) {
    const int ids = 19;
    std::vector<std::shared_ptr<engine::BitmapData>> cards, outlines;
    for (int id = 1; id <= ids; ++id) {
        cards.push_back(drawn("XSC_Card", id));
        outlines.push_back(drawn("XSC_Outline", id));
    }
    std::ostringstream alike;
    for (int i = 0; i < ids; ++i)
        for (int j = i + 1; j < ids; ++j)
            if (double d = difference(*cards[i], *cards[j]); d < 0.08)
                alike << "\n  cards " << i + 1 << " and " << j + 1 << " differ on " << int(d * 100) << "% only";
    EXPECT_TRUE(alike.str().empty()) << alike.str();

    if (const char* dir = std::getenv("LT_SCREENSHOT_DIR")) {
        engine::BitmapData sheet(kCell * 10, kCell * 4, false, 0xFFFFFFFF);
        for (int i = 0; i < ids; ++i) {
            double x = (i % 10) * kCell, y = (i / 10) * 2 * kCell;
            sheet.draw(*cards[std::size_t(i)], engine::Matrix{1, 0, 0, 1, x, y});
            sheet.draw(*outlines[std::size_t(i)], engine::Matrix{1, 0, 0, 1, x, y + kCell});
        }
        EXPECT_TRUE(sheet.savePng((std::filesystem::path(dir) / "ingredient-cards.png").string()));
    }
}

}  // namespace
}  // namespace hall_test
