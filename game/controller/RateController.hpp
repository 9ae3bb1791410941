#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::system {
class Record;
}  // namespace engine::system

namespace game {

// The rate-this-game prompt. Each time the hall shows a served customer's
// reward it opens the native two-button alert in the player's language, unless
// the answer stored in the local record "rate" keeps it away:
//   - never answered: show;
//   - "Remind Me Later" (times = LATER_SECONDS): show once more than that
//     many seconds have passed since the stored stamp (strictly more);
//   - "Rate it Now" (times = RATED_TIMES): show again only under another app version
//     (an unset version equals an unset one).
// An answer writes stamp, times and version together and flushes the record
// before anything else happens, so a store page that fails to open leaves the
// answer in place. "Rate it Now" then opens the review link through the store
// bridge (AirVelkor), which acts on Android only. A dialog closed without a
// choice stores nothing.
//
// The rules are static pure functions so they can be checked with any clock and
// version; the instance binds them to the system services' records, alert,
// descriptor and wall clock.
class RateController {
public:
    // Settings of the app descriptor read by init() without arguments, and
    // their fallbacks.
    static constexpr const char* IOS_ID_SETTING = "rateIosAppId";
    static constexpr const char* GOOGLE_PLAY_ID_SETTING = "rateGooglePlayId";
    static constexpr const char* IOS_STORE_HOST_SETTING = "iosStoreHost";
    static constexpr std::int64_t DEFAULT_IOS_ID = 0;
    static constexpr const char* DEFAULT_GOOGLE_PLAY_ID = "com.brisvane.apps.lumotavern.velkor";
    static constexpr const char* DEFAULT_IOS_STORE_HOST = "itunes.apple.com";
    static constexpr const char* RECORD_NAME = "rate";

    static RateController& getInstance();
    // Drops the instance (an open prompt's answer then stores nothing). Tests only.
    static void resetForTests();

    // Opens the record "rate", reads the version from the app descriptor
    // (unset when it has none), builds the review link from the operating-system
    // string and the iOS store host setting, and picks the language from the
    // system language; all from the current system services.
    void init(std::int64_t iosId, const std::string& googlePlayId);
    // The same with the ids from the descriptor's settings.
    void init();
    // Opens the prompt when the stored answer allows it; returns at once. Does
    // nothing before init, and nothing while a prompt of its own is still open.
    void show();

    const std::optional<std::string>& version() const { return version_; }
    const std::string& rateURL() const { return rateURL_; }
    int lang() const { return lang_; }
    bool promptOpen() const { return promptOpen_; }

    // `times` after "Remind Me Later": the wait before the next prompt, in
    // seconds.
    static constexpr std::int64_t LATER_SECONDS = 2 * 24 * 3600;
    // `times` after "Rate it Now".
    static constexpr std::int64_t RATED_TIMES = -1;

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

    // Reads the record's keys: no "stamp" key means never answered; a stamp or
    // times that is not a number reads as 0, a version that is not text as unset.
    static Stored readStored(const nlohmann::json& data);
    // The record's keys for a stored answer; an unset version has no key.
    static nlohmann::json toJson(const Stored& stored);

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
    // Prompt texts of a language; any value other than 2 or 3 gives English.
    static const Texts& texts(int lang);

private:
    RateController() = default;
    void answer(Answer a);

    std::shared_ptr<engine::system::Record> record_;
    std::optional<std::string> version_;
    std::string rateURL_;
    int lang_ = 1;
    bool promptOpen_ = false;
    // Held by the alert's answer weakly: an instance dropped by resetForTests
    // takes no late answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
