#include "game/controller/RateController.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace game {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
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

}  // namespace

bool RateController::mayShow(const Stored& stored, double nowSeconds,
                             const std::optional<std::string>& version) {
    if (!stored.stamp) return true;
    if (stored.times == kRatedTimes) return stored.version != version;
    // Strictly more than `times` seconds; a clock set back before the stamp
    // gives a negative difference and keeps the answer in force.
    return nowSeconds - static_cast<double>(*stored.stamp) > static_cast<double>(stored.times);
}

RateController::Stored RateController::answerRecord(Answer answer, double nowSeconds,
                                                    const std::optional<std::string>& version) {
    Stored s;
    s.stamp = wholeSeconds(nowSeconds);
    s.times = answer == Answer::RateNow ? kRatedTimes : kLaterSeconds;
    s.version = version;
    return s;
}

std::uint32_t RateController::wholeSeconds(double nowSeconds) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    if (!(nowSeconds > 0)) return 0;  // also NaN
    if (nowSeconds >= kMax) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::floor(nowSeconds));
}

std::string RateController::reviewLink(std::string_view osName, std::string_view iosStoreHost,
                                       std::int64_t iosId, std::string_view googlePlayId) {
    if (lower(osName).find("iphone") != std::string::npos) {
        return "itms-apps://" + std::string(iosStoreHost) + "/us/app/id" + std::to_string(iosId) +
               "?mt=8&action=write-review";
    }
    return "market://details?id=" + std::string(googlePlayId) + "&showAllReviews=true";
}

int RateController::languageFor(std::string_view systemLanguage) {
    const std::string l = lower(systemLanguage);
    if (l.find("zh-cn") != std::string::npos) return 2;
    if (l.find("zh-tw") != std::string::npos) return 3;
    return 1;
}

const RateController::Texts& RateController::texts(int lang) {
    switch (lang) {
        case 2: return kSimplified;
        case 3: return kTraditional;
        default: return kEnglish;
    }
}

}  // namespace game
