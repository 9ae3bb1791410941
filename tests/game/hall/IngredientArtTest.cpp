// Cards and plates carry no words: a child tells the nineteen ingredients,
// and the sauces, seasonings and toppings served on the hall's plate, apart
// by their drawings alone, so every two of them must look clearly different.
// With LT_SHOTS_DIR set, sheets of them are written (ingredient-cards.png,
// plate-choices.png).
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

    static int distance(std::uint32_t p, std::uint32_t q) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        return d;
    }
    // Share of the pixels whose colour differs clearly between two drawings:
    // of the whole cell, or of the pixels either drawing covers.
    static double difference(const engine::BitmapData& a, const engine::BitmapData& b, bool ofInk = false) {
        int differ = 0, ink = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                if (distance(p, 0xFFFFFFFF) > 30 || distance(q, 0xFFFFFFFF) > 30) ++ink;
                if (distance(p, q) > 90) ++differ;
            }
        return differ / double(ofInk ? std::max(ink, 1) : kCell * kCell);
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

    if (const char* dir = std::getenv("LT_SHOTS_DIR")) {
        engine::BitmapData sheet(kCell * 10, kCell * 4, false, 0xFFFFFFFF);
        for (int i = 0; i < ids; ++i) {
            double x = (i % 10) * kCell, y = (i / 10) * 2 * kCell;
            sheet.draw(*cards[std::size_t(i)], engine::Matrix{1, 0, 0, 1, x, y});
            sheet.draw(*outlines[std::size_t(i)], engine::Matrix{1, 0, 0, 1, x, y + kCell});
        }
        EXPECT_TRUE(sheet.savePng((std::filesystem::path(dir) / "ingredient-cards.png").string()));
    }
}

// Each choice the plate shows, frame by frame, is a clip of its own.
TEST_F(IngredientArt, EveryTwoChoicesOnThePlateLookClearlyDifferent) {
    // clang-format off
    const std::vector<std::string> choices = {
        "Plate_SaladDressing", "Plate_PizzaSeasoning", "Plate_PizzaToppings", "Plate_SteakSauce",
        "Plate_SoupSeasoning", "Plate_SpaghettiSauce", "Plate_PuddingTopping", "Plate_CodSauce",
        "Plate_WrapSauce",     "Plate_MklFilling",     "Plate_MklDeco"};
    // clang-format on
    std::vector<std::vector<std::shared_ptr<engine::BitmapData>>> rows;
    std::ostringstream alike;
    for (const auto& symbol : choices) {
        auto clip = h.library().createClip(symbol);
        ASSERT_TRUE(clip) << symbol;
        rows.emplace_back();
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) rows.back().push_back(drawn(symbol.c_str(), frame));
        const auto& row = rows.back();
        for (std::size_t i = 0; i < row.size(); ++i)
            for (std::size_t j = i + 1; j < row.size(); ++j)
                if (double d = difference(*row[i], *row[j], true); d < 0.25)
                    alike << "\n  " << symbol << " frames " << i + 1 << " and " << j + 1 << " differ on " << int(d * 100)
                          << "% of their drawing only";
    }
    EXPECT_TRUE(alike.str().empty()) << alike.str();

    if (const char* dir = std::getenv("LT_SHOTS_DIR")) {
        engine::BitmapData sheet(kCell * 10, kCell * int(rows.size()), false, 0xFFFFFFFF);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                sheet.draw(*rows[r][c], engine::Matrix{1, 0, 0, 1, double(c) * kCell, double(r) * kCell});
        EXPECT_TRUE(sheet.savePng((std::filesystem::path(dir) / "plate-choices.png").string()));
    }
}

}  // namespace
}  // namespace hall_test
