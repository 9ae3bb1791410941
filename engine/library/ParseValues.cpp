/*
 * The basic checks the other parsers rest on: each takes a JSON value or a key of an object,
 * writes the result to out only if it is valid, and otherwise adds a message to the shared error
 * list and returns false. Numbers, flags and texts are optional and go through one template, so
 * defaults belong to the caller. Whole numbers and colours are handed over as values, which leaves
 * the question of absence to the caller as well.
 */
#include "engine/library/Parser.hpp"

#include <cstdint>
#include <limits>
#include <string>

namespace engine::library {

namespace {

// An optional value of one JSON type: absent leaves `out` as it was.
template <class T>
bool optionalValue(Parser& ps, const std::string& sym, const std::string& where, const json& obj, const char* key,
                   T& out, bool (json::*is)() const noexcept, const char* must) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // A key set to null counts as present, so it fails this test and is reported, not taken as
    // absent.
    if (!((*it).*is)()) {
        ps.error(sym, where + "'" + key + "' " + must);
        return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

void Parser::error(const std::string& symbol, const std::string& what) {
    // An empty symbol means the problem concerns the file as a whole.
    if (symbol.empty()) errors.push_back(file + ": " + what);
    else errors.push_back(file + ": symbol '" + symbol + "': " + what);
}

bool Parser::checkKeys(const std::string& sym, const std::string& where, const json& obj,
                       std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // "comment" is allowed in every object checked here, so authors can leave notes; callers
        // need not list it.
        bool known = it.key() == "comment";
        for (auto* a : allowed)
            if (it.key() == a) known = true;
        if (!known) {
            error(sym, where + "unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    return ok;
}

bool Parser::number(const std::string& sym, const std::string& where, const json& obj, const char* key, double& out) {
    // is_number also accepts whole numbers, so 10 is read as 10.0.
    return optionalValue(*this, sym, where, obj, key, out, &json::is_number, "must be a number");
}

bool Parser::integer(const std::string& sym, const std::string& where, const json& v, const std::string& what,
                     int& out) {
    // Whole numbers beyond int would wrap around on conversion.
    if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                : v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
        error(sym, where + what + " must be a whole number");
        return false;
    }
    out = v.get<int>();
    return true;
}

bool Parser::flag(const std::string& sym, const std::string& where, const json& obj, const char* key, bool& out) {
    return optionalValue(*this, sym, where, obj, key, out, &json::is_boolean, "must be true or false");
}

bool Parser::text(const std::string& sym, const std::string& where, const json& obj, const char* key,
                  std::string& out) {
    return optionalValue(*this, sym, where, obj, key, out, &json::is_string, "must be text");
}

bool Parser::color(const std::string& sym, const std::string& where, const json& v, const char* key,
                   std::uint32_t& out) {
    if (v.is_number_unsigned() || v.is_number_integer()) {
        auto n = v.get<long long>();
        // A number out of range falls through to the error at the end, as does a string of the
        // wrong form.
        if (n >= 0 && n <= 0xFFFFFF) {
            out = static_cast<std::uint32_t>(n);
            return true;
        }
    } else if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Length and digits are checked first because stoul alone would throw on some strings and
        // accept others, such as a sign or leading spaces. "#FF8000" gives 0xFF8000, the same as
        // the plain number 16744448.
        if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
            return true;
        }
    }
    error(sym, where + "'" + key + "' must be a colour \"#RRGGBB\"");
    return false;
}

}  // namespace engine::library
