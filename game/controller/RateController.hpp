#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The rate-this-game prompt. Each time the hall shows a served customer's
// reward it opens the native two-button alert in the player's language, unless
// the answer stored in the local record "rate" keeps it away:
//   - never answered: show;
//   - "Remind Me Later" (times = 172800): show once more than two days have
//     passed since the stored stamp (strictly more);
//   - "Rate it Now" (times = -1): show again only under another app version
//     (an unset version equals an unset one).
// An answer writes stamp, times and version together and flushes the record
// before anything else happens, so a store page that fails to open leaves the
// answer in place. "Rate it Now" then opens the review link through the store
// bridge (AirVelkor), which acts on Android only. A dialog closed without a
// choice stores nothing.
//
// The rules are static pure functions so they can be checked with any clock and
// version; the instance binds them to the engine's records, alert and clock.
class RateController {
public:
    // `times` after "Remind Me Later": two days in seconds.
    static constexpr std::int64_t kLaterSeconds = 2 * 24 * 3600;
    // `times` after "Rate it Now".
    static constexpr std::int64_t kRatedTimes = -1;

    // Contents of the "rate" record. No stamp means never answered.
    struct Stored {
        std::optional<std::uint32_t> stamp;  // seconds since 1970 UTC, whole
        std::int64_t times = 0;
        std::optional<std::string> version;  // unset when the descriptor had none
    };

    enum class Answer { RateNow, Later };

    struct Texts {
        std::string_view title;
        std::string_view message;
        std::string_view rateNow;  // first button
        std::string_view later;    // second button
    };

    // Whether the prompt may show for this stored state; nowSeconds is wall time
    // in seconds since 1970 UTC, with its fraction.
    static bool mayShow(const Stored& stored, double nowSeconds,
                        const std::optional<std::string>& version);
    // What an answer given at nowSeconds stores.
    static Stored answerRecord(Answer answer, double nowSeconds,
                               const std::optional<std::string>& version);
    // Wall time cut to whole seconds, held in the record's unsigned 32-bit range
    // (a clock before 1970 or past 2106, or a NaN, cannot wrap or overflow).
    static std::uint32_t wholeSeconds(double nowSeconds);
    // The review link: the iOS store's write-review page of iosId when the OS
    // string contains "iphone" (any case), else the Android store's page of the
    // package with all reviews shown.
    static std::string reviewLink(std::string_view osName, std::string_view iosStoreHost,
                                  std::int64_t iosId, std::string_view googlePlayId);
    // 1 English, 2 simplified Chinese ("zh-cn"), 3 traditional Chinese ("zh-tw").
    static int languageFor(std::string_view systemLanguage);
    // Prompt texts of a language; any value other than 2 or 3 gives English.
    static const Texts& texts(int lang);
};

}  // namespace game
