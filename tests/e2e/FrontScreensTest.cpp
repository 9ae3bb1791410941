// The front of house as a child reads it, in each language and screen shape:
// on the title, the chef choice, the hall with a customer at the door and
// walking in, the open book, the ingredient finding, the dish's celebration
// and the customer's reaction, every text that shows is in the reader's
// language and none is a name of the library or of the display, an
// identifier, a developer's numbering or a number (the cards and the book
// count nothing for the child). With
// LT_SHOTS_DIR set, each of those moments is also written as a PNG
// (<language>-<width>x<height>-<screen>.png) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../game/flow/FlowFixture.hpp"
#include "../support/PlayerText.hpp"
#include "engine/display/TextField.hpp"

namespace {

using flow_test::GameRun;

struct Shape {
    const char* language;
    double width, height;
};

std::string label(const Shape& s);
void PrintTo(const Shape& s, std::ostream* os) { *os << label(s); }

std::string label(const Shape& s) {
    std::string l = s.language;
    for (auto& c : l)
        if (c == '-') c = '_';
    return l + "_" + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

class FrontScreens : public ::testing::TestWithParam<Shape> {
protected:
    // Every text that shows (visible and not transparent all the way up),
    // and every name of the display tree.
    static void collect(const engine::DisplayObject& o, bool shows, std::vector<std::string>& texts,
                        std::set<std::string>& names) {
        shows = shows && o.visible() && o.alpha() > 0.01;
        if (!o.name().empty()) names.insert(o.name());
        if (auto* tf = dynamic_cast<const engine::TextField*>(&o); tf && shows && !tf->text().empty())
            texts.push_back(tf->text());
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) collect(*child, shows, texts, names);
    }

    // The dish's celebration clip, once it plays.
    static const engine::MovieClip* celebration(const engine::DisplayObject& o) {
        if (auto* clip = dynamic_cast<const engine::MovieClip*>(&o); clip && clip->symbolName() == "Celebration")
            return clip;
        if (auto* c = o.asContainer())
            for (const auto& child : c->children())
                if (auto* found = celebration(*child)) return found;
        return nullptr;
    }

    void look(GameRun& g, const std::string& screen) {
        std::vector<std::string> texts;
        std::set<std::string> names;
        for (const auto& s : g.h.library().symbolNames()) names.insert(s);
        collect(g.h.stage(), true, texts, names);
        const std::string language = GetParam().language;
        std::ostringstream bad;
        for (const auto& t : texts) {
            if (const char* why = player_text::developerText(t, names))
                bad << "\n  \"" << t << "\": " << why;
            else if (!player_text::inLanguage(t, language))
                bad << "\n  \"" << t << "\": not in " << language;
            else if (auto d = player_text::decode(t); std::any_of(d.begin(), d.end(), player_text::isDigit))
                bad << "\n  \"" << t << "\": a number (these screens count nothing for the child)";
        }
        EXPECT_TRUE(bad.str().empty()) << screen << " shows:" << bad.str();
        if (const char* dir = std::getenv("LT_SHOTS_DIR")) {
            std::string file = language + "-" + std::to_string(int(GetParam().width)) + "x" +
                               std::to_string(int(GetParam().height)) + "-" + screen + ".png";
            EXPECT_TRUE(g.h.screenshot(std::filesystem::path(dir) / file)) << file;
        }
    }
};

TEST_P(FrontScreens, ShowOnlyTextsForTheReader) {
    GameRun::Setup setup;
    setup.capabilities.language = GetParam().language;
    setup.stageWidth = GetParam().width;
    setup.stageHeight = GetParam().height;
    GameRun g(setup);

    ASSERT_TRUE(g.toTitle());
    look(g, "title");
    g.h.tap("root/container/title/btnPlay");
    ASSERT_TRUE(g.until([&] { return g.chef() && g.chef()->armed() && !g.root()->inTransition(); }, 15));
    look(g, "chef");
    g.h.tap("root/container/chef/ani/b1");
    ASSERT_TRUE(g.until([&] { return g.game() && !g.root()->inTransition() && g.door() && g.door()->currentFrame() == 2; }, 15));
    look(g, "hall-door");
    g.h.tap("root/container/game/view/hall/door");
    g.h.frames(48);  // the customer walks in, speaking
    look(g, "walk-in");
    ASSERT_TRUE(g.until([&] { return g.bookOpen(); }, 30));
    look(g, "book");
    ASSERT_TRUE(g.pickRightPage());
    look(g, "ingredients");
    ASSERT_TRUE(g.findIngredients());
    ASSERT_TRUE(g.untilCooking());
    // The test dish's two steps, each ended by a tap; then the celebration.
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(g.until([&] { return flow_test::DishProbe::started == n; }, 10));
        g.h.tap("root/container/game/view/task/step" + std::to_string(n) + "/card");
    }
    ASSERT_TRUE(g.until([&] {
        auto c = celebration(g.h.stage());
        return c && c->currentFrame() >= 30;
    }, 20));
    look(g, "celebration");
    ASSERT_TRUE(g.until([&] { return g.game()->curTask()->isComplete(); }, 20));
    auto hall = g.hall();
    ASSERT_TRUE(g.until([&] { return !g.game()->inTransition() && hall->isEating(); }, 10));
    g.h.frames(12);
    look(g, "eating");
    ASSERT_TRUE(g.until([&] { return !hall->isEating(); }, 30));
    g.h.frames(24);
    look(g, "reaction");
    auto money = hall->getChild<engine::MovieClip>("moneyView");
    ASSERT_TRUE(g.until([&] { return money->visible() && money->scaleX() >= 1; }, 60));
    look(g, "reward");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FrontScreens,
    ::testing::Values(Shape{"en", 1920, 1080}, Shape{"zh-CN", 1920, 1080}, Shape{"zh-TW", 1920, 1080},
                      Shape{"en", 1280, 720}, Shape{"zh-CN", 1280, 720}, Shape{"zh-TW", 1280, 720},
                      Shape{"en", 1024, 768}, Shape{"zh-CN", 1024, 768}, Shape{"zh-TW", 1024, 768},
                      Shape{"en", 900, 700}, Shape{"zh-TW", 2560, 1080}),
    [](const auto& info) { return label(info.param); });

}  // namespace
