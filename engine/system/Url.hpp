#pragma once
#include <string>
#include <string_view>

namespace engine::system {

// Percent-encodes a query value or path segment: every byte other than
// A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex), UTF-8 included byte by byte.
std::string percentEncode(std::string_view text);

// The scheme of a URL in lower case ("https" for "HTTPS://x"), or "" when the
// text does not start with a valid scheme followed by ':'.
std::string urlScheme(std::string_view url);

// The host (with port, if any) of a "scheme://host/..." URL, or "" when there
// is none ("https:///path" has an empty host).
std::string_view urlHost(std::string_view url);

// True when the text holds a control character or a blank, which no URL the
// engine sends or opens may hold.
bool hasControlOrSpace(std::string_view text);

}  // namespace engine::system
