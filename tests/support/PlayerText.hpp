#pragma once
// What makes a text fit for a child to read, shared by the test over the clip
// library's data and the tests that look at the texts on screen: a text names
// nothing of the library, looks like no identifier and numbers nothing for the
// developer; its words are in the reader's language.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace player_text {

// A text's characters (UTF-8, decoded leniently).
inline std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

inline bool isLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Chinese characters (the unified ideographs and their extensions A and B,
// and the compatibility block).
inline bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2A6DF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}
inline bool hasLatin(const std::vector<char32_t>& t) { return std::any_of(t.begin(), t.end(), isLatinLetter); }
inline bool hasHan(const std::vector<char32_t>& t) { return std::any_of(t.begin(), t.end(), isHan); }
inline bool hasWords(const std::vector<char32_t>& t) { return hasLatin(t) || hasHan(t); }

inline std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The text, or its part before a trailing "(...)" remark, is a library name:
// "Hall", "door", "Eat (eating scene)".
inline bool isName(const std::string& text, const std::set<std::string>& names) {
    std::string t = trim(text);
    if (t.empty()) return false;
    if (names.count(t)) return true;
    if (auto open = t.find(" ("); open != std::string::npos && t.back() == ')') return names.count(trim(t.substr(0, open))) > 0;
    return false;
}

// A word made of Latin letters, digits and underscores that a person would
// not write: "bookView", "TPL_STAR_EFFECT1", "b1", "more2", "zhuanchangd_3".
inline bool hasIdentifier(const std::vector<char32_t>& t) {
    std::size_t i = 0;
    while (i < t.size()) {
        if (!(isLatinLetter(t[i]) || isDigit(t[i]) || t[i] == '_')) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool underscore = false, innerCapital = false, glued = false, alnum = false;
        for (; j < t.size() && (isLatinLetter(t[j]) || isDigit(t[j]) || t[j] == '_'); ++j) {
            alnum = alnum || t[j] != '_';
            underscore = underscore || t[j] == '_';
            if (j > i) {
                char32_t a = t[j - 1], b = t[j];
                innerCapital = innerCapital || (a >= 'a' && a <= 'z' && b >= 'A' && b <= 'Z');
                glued = glued || (isLatinLetter(a) && isDigit(b)) || (isDigit(a) && isLatinLetter(b));
            }
        }
        if (alnum && (underscore || innerCapital || glued)) return true;
        i = j;
    }
    return false;
}

// A word followed by a number: "sauce 1", "cream 2: strawberry", "调料3".
inline bool hasNumbering(const std::vector<char32_t>& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!(isLatinLetter(t[i]) || isHan(t[i]))) continue;
        std::size_t j = i + 1;
        while (j < t.size() && t[j] == ' ') ++j;
        if (j == t.size() || !isDigit(t[j])) continue;
        // A Latin letter glued to a digit is an identifier's business.
        if (isHan(t[i]) || j > i + 1) return true;
    }
    return false;
}

// Why a text reads as a developer's note ("name", "identifier",
// "numbering"), the most telling reason first; null when it does not.
inline const char* developerText(const std::string& text, const std::set<std::string>& names) {
    auto t = decode(text);
    return isName(text, names) ? "name" : hasIdentifier(t) ? "identifier" : hasNumbering(t) ? "numbering" : nullptr;
}

// The text's words belong to the language ("en", "zh-CN", "zh-TW"): no
// Chinese in English, no Latin letters in Chinese.
inline bool inLanguage(const std::string& text, const std::string& language) {
    auto t = decode(text);
    return language.rfind("zh", 0) == 0 ? !hasLatin(t) : !hasHan(t);
}

}  // namespace player_text
