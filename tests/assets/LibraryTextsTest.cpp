// Every text of the clip library is something a child may read: it never
// names a symbol, an instance or a frame label of the library, it never looks
// like an identifier or a developer's numbering, and a text with words has
// them in English, simplified and traditional Chinese (a caption).
//
// The check reads assets/library/*.json itself, one test per file, so a new
// file or clip is covered without touching this test and the output tells
// each file's state. There is deliberately no list of exemptions: a design
// text that trips a rule means the rule is wrong, not the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/PlayerText.hpp"

namespace {

using namespace player_text;

namespace fs = std::filesystem;
using nlohmann::json;

// One text that a child would read as a developer's note.
struct Finding {
    std::string file, symbol, where, text;
    std::string rule;  // "name", "identifier", "numbering", "one language", "languages"

    std::string message() const {
        return file + ": symbol '" + symbol + "': " + where + ": \"" + text + "\": " + explain();
    }
    std::string explain() const {
        if (rule == "name") return "is the name of a symbol, instance or label of the library";
        if (rule == "identifier") return "looks like an identifier (underscore, inner capital or digits glued to letters)";
        if (rule == "numbering") return "numbers things for the developer (a word and a number)";
        if (rule == "one language")
            return "has words in one language only: make it a caption with English, simplified and traditional Chinese";
        return "does not have English, simplified Chinese and traditional Chinese entries";
    }
};

// The library's files by name, parsed.
struct LibraryFiles {
    std::map<std::string, json> files;
    std::set<std::string> names;  // symbols, instances and frame labels of every file

    static LibraryFiles read(const std::vector<fs::path>& paths) {
        LibraryFiles lib;
        for (const auto& p : paths) {
            std::ifstream in(p);
            json doc = json::parse(in, nullptr, false);
            EXPECT_FALSE(doc.is_discarded()) << p << " is not valid JSON";
            if (doc.is_discarded()) continue;
            lib.collectNames(doc);
            lib.files.emplace(p.filename().string(), std::move(doc));
        }
        return lib;
    }

    void collectNames(const json& doc) {
        if (!doc.contains("symbols")) return;
        for (const auto& [symbol, def] : doc["symbols"].items()) {
            names.insert(symbol);
            if (def.contains("labels"))
                for (const auto& [label, frame] : def["labels"].items()) names.insert(label);
            if (def.contains("children"))
                for (const auto& child : def["children"])
                    if (child.contains("name") && child["name"].is_string()) names.insert(child["name"].get<std::string>());
        }
    }
};

fs::path libraryFolder() { return fs::path(LT_SOURCE_DIR) / "assets" / "library"; }

std::vector<fs::path> libraryPaths() {
    std::vector<fs::path> out;
    if (fs::is_directory(libraryFolder()))
        for (const auto& e : fs::directory_iterator(libraryFolder()))
            if (e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Checker {
    const LibraryFiles& lib;
    std::vector<Finding> found;

    // One finding per text, the most telling rule first.
    bool nameRules(const Finding& at) {
        const char* rule = developerText(at.text, lib.names);
        if (rule) found.push_back(withRule(at, rule));
        return rule != nullptr;
    }
    static Finding withRule(Finding f, std::string rule) {
        f.rule = std::move(rule);
        return f;
    }

    // A text leaf shows one string whatever the language: it may hold no words.
    void plainText(const Finding& at) {
        if (!nameRules(at) && hasWords(decode(at.text))) found.push_back(withRule(at, "one language"));
    }

    // A caption: one entry per language (English, simplified Chinese,
    // traditional Chinese); when it has words, the English entry has Latin
    // words and no Chinese, the Chinese entries Chinese and no Latin letters.
    void caption(Finding at, const json& texts) {
        std::vector<std::string> entries;
        if (texts.is_array())
            for (const auto& e : texts) entries.push_back(e.is_string() ? e.get<std::string>() : std::string());
        std::string joined;
        for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? " | " : "") + entries[i];
        for (const auto& e : entries) {
            Finding one = at;
            one.text = e;
            nameRules(one);
        }
        at.text = joined;
        bool ok = entries.size() == 3 &&
                  std::none_of(entries.begin(), entries.end(), [](const std::string& e) { return trim(e).empty(); });
        if (ok && std::any_of(entries.begin(), entries.end(), [](const std::string& e) { return hasWords(decode(e)); })) {
            auto en = decode(entries[0]), cn = decode(entries[1]), tw = decode(entries[2]);
            ok = hasLatin(en) && !hasHan(en) && hasHan(cn) && !hasLatin(cn) && hasHan(tw) && !hasLatin(tw);
        }
        if (!ok) found.push_back(withRule(at, "languages"));
    }

    void file(const std::string& name, const json& doc) {
        if (!doc.contains("symbols")) return;
        for (const auto& [symbol, def] : doc["symbols"].items()) {
            if (def.contains("text") && def["text"].is_object())
                plainText({name, symbol, "text", def["text"].value("text", std::string()), {}});
            if (def.contains("caption") && def["caption"].is_object())
                caption({name, symbol, "caption", "", {}}, def["caption"].value("texts", json()));
            if (!def.contains("children")) continue;
            std::size_t i = 0;
            for (const auto& child : def["children"]) {
                if (child.contains("text") && child["text"].is_object()) {
                    std::string where = "child " + std::to_string(i);
                    if (child.contains("name") && child["name"].is_string())
                        where += " ('" + child["name"].get<std::string>() + "')";
                    plainText({name, symbol, where, child["text"].value("text", std::string()), {}});
                }
                ++i;
            }
        }
    }
};

std::vector<Finding> check(const LibraryFiles& lib, const std::string& file) {
    Checker c{lib, {}};
    c.file(file, lib.files.at(file));
    return c.found;
}

const LibraryFiles& library() {
    static const LibraryFiles lib = LibraryFiles::read(libraryPaths());
    return lib;
}

std::vector<std::string> libraryFileNames() {
    std::vector<std::string> out;
    for (const auto& p : libraryPaths()) out.push_back(p.filename().string());
    return out;
}

// ---- every file of the library

class LibraryTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(LibraryTexts, AreForAChildToRead) {
    const auto found = check(library(), GetParam());
    std::ostringstream report;
    for (const auto& f : found) report << "\n  " << f.message();
    EXPECT_TRUE(found.empty()) << found.size() << " text(s) of " << GetParam() << " a child should not see:" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Files, LibraryTexts, ::testing::ValuesIn(libraryFileNames()), [](const auto& info) {
    std::string n = fs::path(info.param).stem().string();
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
});

TEST(LibraryTexts, ReadsTheWholeLibraryFolder) {
    ASSERT_FALSE(library().files.empty()) << "no library files in " << libraryFolder();
    EXPECT_EQ(library().files.size(), libraryPaths().size());
    EXPECT_TRUE(library().names.count("MainApp"));  // a symbol
    EXPECT_TRUE(library().names.count("door"));     // an instance
}

// ---- the rules themselves, on a fixture file of good and bad texts

TEST(LibraryTexts, FindEveryKindOfDeveloperTextInAFixture) {
    const auto fixture = fs::path(LT_SOURCE_DIR) / "tests" / "assets" / "fixtures" / "name-label.json";
    const auto lib = LibraryFiles::read({fixture});
    ASSERT_EQ(lib.files.size(), 1u);
    std::vector<std::string> seen;
    for (const auto& f : check(lib, "name-label.json")) seen.push_back(f.symbol + " " + f.where + " " + f.rule);
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre(
                          // a frame label of the clip drawn as its text: the fixture's point
                          "Door child 1 ('tag') name",
                          // an instance name, a symbol name, a name with a remark
                          "Door child 2 ('sign') name", "Shelf child 0 ('title') name",
                          "Shelf child 1 ('about') name",
                          // identifiers and numberings
                          "Shelf child 2 ('card') identifier", "Shelf child 3 ('clip') identifier",
                          "Shelf child 4 ('button') identifier", "Shelf child 5 ('bottle') numbering",
                          "Shelf child 6 ('cream') numbering",
                          // words without the other languages
                          "Shelf child 7 ('skip') one language", "CAP_home caption languages",
                          "CAP_two caption languages", "CAP_empty caption languages",
                          "CAP_swapped caption languages"));
}

TEST(LibraryTexts, IdentifierAndNumberingRulesLeaveWordsAlone) {
    for (const char* ok : {"I'd like to order!", "Pan-fried Cod", "Grown-ups: press the digits in this order", "0%",
                           "★  ★  ★", "5", "...", "Knock knock!", "下一页", "3 eggs"}) {
        auto t = decode(ok);
        EXPECT_FALSE(hasIdentifier(t)) << ok;
        EXPECT_FALSE(hasNumbering(t)) << ok;
    }
    for (const char* bad : {"bookView", "TPL_STAR_EFFECT1", "b1", "more2", "intro (zhuanchangd_3)", "t_ganLanYou"})
        EXPECT_TRUE(hasIdentifier(decode(bad))) << bad;
    for (const char* bad : {"sauce 1", "cream 2: strawberry", "toppings 10", "调料3", "酱 2"})
        EXPECT_TRUE(hasNumbering(decode(bad))) << bad;
}

}  // namespace
