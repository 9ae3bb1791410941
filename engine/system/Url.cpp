/*
 * Encodes text for URLs and picks URLs apart by scanning bytes, without decoding or normalising
 * anything but the case of the scheme.
 */
#include "engine/system/Url.hpp"

#include <cctype>

namespace engine::system {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: '/' is 0x2F and becomes %2F.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string urlScheme(std::string_view url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    std::string scheme;
    for (std::size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return i == 0 ? std::string() : scheme;
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        // The 0x80 test keeps the scheme ASCII whatever letters the locale accepts.
        if (!ok || c >= 0x80) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return {};
}

std::string_view urlHost(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos || urlScheme(url).empty()) return {};
    auto rest = url.substr(colon + 3);
    // Without a delimiter this is npos, and substr then takes the whole rest.
    auto end = rest.find_first_of("/?#");
    return rest.substr(0, end);
}

bool hasControlOrSpace(std::string_view text) {
    // Unsigned bytes matter: as negative values, UTF-8 bytes would count as control characters.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace engine::system
