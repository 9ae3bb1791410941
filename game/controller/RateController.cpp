/*
 * Decides whether to ask for a store rating, shows the prompt and stores the answer. init opens
 * the record and settles the version, store link and prompt language. show then passes the record
 * through readStored and mayShow and opens an alert, whose answer is built by answerRecord,
 * written out and, for a rating, followed by the store page. The rules for asking take the time
 * and version as arguments and read no clock themselves.
 */
#include "game/controller/RateController.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/anes/airvelkor/AirVelkor.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

constexpr RateController::Texts kEnglish{
    "Rate this game",
    "Rate this game please! We appreciate your comments as they means a lot to us!",
    "Rate it Now",
    "Remind Me Later",
};
constexpr RateController::Texts kSimplified{
    "请给个好评吧",
    "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢",
    "给好评",
    "稍后提醒",
};
constexpr RateController::Texts kTraditional{
    "請給個好評吧",
    "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝",
    "給好評",
    "稍後提醒",
};

std::unique_ptr<RateController>& slot() {
    static std::unique_ptr<RateController> instance;
    return instance;
}

}  // namespace

RateController& RateController::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new RateController());
    return *s;
}

void RateController::resetForTests() { slot().reset(); }

void RateController::init(std::int64_t iosId, const std::string& googlePlayId) {
    auto& sys = engine::system::SystemServices::current();
    record_ = sys.records().open(RECORD_NAME);
    const std::string& v = sys.descriptor().versionNumber;
    // An empty version is kept as absent, and mayShow treats two absent versions as equal.
    version_ = v.empty() ? std::nullopt : std::optional<std::string>(v);
    const std::string host = sys.descriptor().settingText(IOS_STORE_HOST_SETTING, DEFAULT_IOS_STORE_HOST);
    rateURL_ = reviewLink(sys.capabilities().os, host, iosId, googlePlayId);
    lang_ = GameData::languageFor(sys.capabilities().language);
}

void RateController::init() {
    const auto& d = engine::system::SystemServices::current().descriptor();
    const double id = d.settingNumber(IOS_ID_SETTING, static_cast<double>(DEFAULT_IOS_ID));
    // Checked before the cast, which is undefined for NaN and for values beyond the integer's
    // range. Such ids, and negative ones, give way to the default; 123.9 is cut to 123.
    const bool usable = std::isfinite(id) && id >= 0 && id < 9e15;
    init(usable ? static_cast<std::int64_t>(id) : DEFAULT_IOS_ID,
         d.settingText(GOOGLE_PLAY_ID_SETTING, DEFAULT_GOOGLE_PLAY_ID));
}

void RateController::show() {
    if (!record_) {
        engine::system::trace("RateController: show() before init(); no prompt");
        return;
    }
    if (promptOpen_) return;
    const double now = engine::system::SystemServices::current().wallTimeSeconds();
    if (!mayShow(readStored(record_->data()), now, version_)) return;
    const Texts& t = texts(lang_);
    // Set before the alert is requested: if the answer came during that call, setting it
    // afterwards would leave the flag stuck at true.
    promptOpen_ = true;
    // The answer runs only while this instance lives (alive_ is its receiver).
    engine::system::SystemServices::current().alerts().show(
        {std::string(t.title), std::string(t.message), std::string(t.rateNow), std::string(t.later)},
        [this](engine::system::AlertAnswer a) {
            promptOpen_ = false;
            // An answer other than First or Second stores nothing, so a later show can prompt
            // again.
            if (a == engine::system::AlertAnswer::First) answer(Answer::RateNow);
            if (a == engine::system::AlertAnswer::Second) answer(Answer::Later);
        },
        alive_);
}

void RateController::answer(Answer a) {
    const Stored s = answerRecord(a, engine::system::SystemServices::current().wallTimeSeconds(), version_);
    record_->set("stamp", *s.stamp);
    record_->set("times", s.times);
    // Without a current version the old key is erased; left in place, it would pass for the
    // version this answer was given in.
    if (s.version)
        record_->set("version", *s.version);
    else
        record_->erase("version");
    // On the device before the store is asked: a store page that fails to
    // open leaves the answer in place.
    record_->flush();
    if (a == Answer::RateNow) AirVelkor::getInstance()->gotoMarket(rateURL_);
}

RateController::Stored RateController::readStored(const nlohmann::json& data) {
    Stored s;
    // Without a stamp the record counts as unanswered, whatever else it holds. The object check
    // also protects the value calls below, which throw on other JSON types.
    if (!data.is_object() || !data.contains("stamp")) return s;
    const nlohmann::json& stamp = data["stamp"];
    // A stamp that is not a number becomes 0 and not absent, so the record still counts as
    // answered.
    s.stamp = stamp.is_number() ? wholeSeconds(stamp.get<double>()) : 0u;
    const nlohmann::json times = data.value("times", nlohmann::json());
    if (times.is_number_integer()) {
        s.times = times.get<std::int64_t>();
    } else if (times.is_number_float()) {
        const double t = times.get<double>();
        // The bound keeps the cast defined: 3.7 becomes 3, while NaN or a magnitude of 9e15 or
        // more becomes 0.
        s.times = std::isfinite(t) && std::fabs(t) < 9e15 ? static_cast<std::int64_t>(t) : 0;
    }
    const nlohmann::json version = data.value("version", nlohmann::json());
    if (version.is_string()) s.version = version.get<std::string>();
    return s;
}

nlohmann::json RateController::toJson(const Stored& stored) {
    nlohmann::json j = nlohmann::json::object();
    if (stored.stamp) j["stamp"] = *stored.stamp;
    j["times"] = stored.times;
    if (stored.version) j["version"] = *stored.version;
    return j;
}

// For a timed answer with stamp 1000 and times 500, a clock of 1500 gives false and 1500.5 gives
// true.
bool RateController::mayShow(const Stored& stored, double nowSeconds,
                             const std::optional<std::string>& version) {
    if (!stored.stamp) return true;
    // After a rating only a different version allows the prompt again, however much time has
    // passed.
    if (stored.times == RATED_TIMES) return stored.version != version;
    // Strictly more than `times` seconds; a clock set back before the stamp
    // gives a negative difference and keeps the answer in force.
    return nowSeconds - static_cast<double>(*stored.stamp) > static_cast<double>(stored.times);
}

RateController::Stored RateController::answerRecord(Answer answer, double nowSeconds,
                                                    const std::optional<std::string>& version) {
    Stored s;
    s.stamp = wholeSeconds(nowSeconds);
    s.times = answer == Answer::RateNow ? RATED_TIMES : LATER_SECONDS;
    s.version = version;
    return s;
}

std::uint32_t RateController::wholeSeconds(double nowSeconds) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    if (!(nowSeconds > 0)) return 0;  // also NaN
    // Clamped, since casting a double beyond the type's range is undefined. Below the limit the
    // fraction is dropped: 1500.9 becomes 1500.
    if (nowSeconds >= kMax) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::floor(nowSeconds));
}

std::string RateController::reviewLink(std::string_view osName, std::string_view iosStoreHost,
                                       std::int64_t iosId, std::string_view googlePlayId) {
    // A system name containing "iphone" in any letter case takes this form; every other name, an
    // empty one included, gets the market link.
    if (lower(osName).find("iphone") != std::string::npos) {
        return "itms-apps://" + std::string(iosStoreHost) + "/us/app/id" + std::to_string(iosId) +
               "?mt=8&action=write-review";
    }
    return "market://details?id=" + std::string(googlePlayId) + "&showAllReviews=true";
}

const RateController::Texts& RateController::texts(int lang) {
    // Any number other than 2 or 3 falls back to English, so an unknown language still gets a
    // complete prompt.
    switch (lang) {
        case 2: return kSimplified;
        case 3: return kTraditional;
        default: return kEnglish;
    }
}

}  // namespace game
