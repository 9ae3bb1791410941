// The rating prompt's pure parts: what an answer stores, how the record's
// values are read back, and the review link per operating system.
#include <cctype>
#include <string>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/controller/RateController.hpp"

namespace {

using game::RateController;
using Stored = RateController::Stored;
using Version = std::optional<std::string>;

// The fraction is cut off, not rounded, so 12.99 gives 12. A negative number and NaN both give 0,
// and 1e12, far above the 32-bit maximum of 4294967295, gives that maximum. The limits matter
// because C++ leaves the conversion of an out-of-range double to an integer undefined.
TEST(RateAnswer, WholeSecondsStaysInTheRecordRange) {
    EXPECT_EQ(RateController::wholeSeconds(12.99), 12u);
    EXPECT_EQ(RateController::wholeSeconds(-5.0), 0u);
    EXPECT_EQ(RateController::wholeSeconds(std::nan("")), 0u);
    EXPECT_EQ(RateController::wholeSeconds(1e12), std::numeric_limits<std::uint32_t>::max());
}

struct LinkCase {
    const char* os;
    const char* link;
};

class ReviewLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ReviewLink, PerOperatingSystem) {
    EXPECT_EQ(RateController::reviewLink(GetParam().os, "itunes.apple.com", 1234567890,
                                         "com.brisvane.apps.lumotavern.velkor"),
              GetParam().link);
}

// Both links must agree with the host, number and app id that the test above passes in; change one
// of those arguments and the matching link here has to change with it.
constexpr const char* kIos = "itms-apps://itunes.apple.com/us/app/id1234567890?mt=8&action=write-review";
constexpr const char* ANDROID =
    "market://details?id=com.brisvane.apps.lumotavern.velkor&showAllReviews=true";

// The two iPhone rows differ in letter case yet share one link; the other rows, down to the empty
// string, expect the market link.
INSTANTIATE_TEST_SUITE_P(Table, ReviewLink,
                         // clang-format off
                         ::testing::Values(LinkCase{"iPhone OS 9.3.5 iPhone8,1", kIos},
                                           LinkCase{"IPHONE OS 12", kIos},
                                           LinkCase{"Linux 3.4.0-perf", ANDROID},
                                           LinkCase{"iPad OS 9.3", ANDROID},
                                           LinkCase{"Windows 10", ANDROID},
                                           LinkCase{"", ANDROID}),
                         // clang-format on
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             // Readable, stable names: the row number and the OS string's letters.
                             std::string name = "Row" + std::to_string(info.index) + "_";
                             // GoogleTest wants unique names without spaces or punctuation, so
                             // "IPHONE OS 12" becomes Row1_IPHONEOS12 and the empty string still
                             // gets Row5_. The cast is needed because isalnum is undefined for a
                             // negative char.
                             for (const char* c = info.param.os; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(RateRecord, ReadsWhatTheDeviceHolds) {
    struct Row {
        const char* json;
        std::optional<std::uint32_t> stamp;
        std::int64_t times;
        Version version;
    };
    // A stamp of the wrong type or below zero still counts as an answer, read as 0, while 1e300 is
    // held at the maximum. For times, 172800.9 loses its fraction, and text or 1e300 reads as 0.
    const Row rows[] = {
        {R"({})", std::nullopt, 0, std::nullopt},
        {R"({"times":-1,"version":"1"})", std::nullopt, 0, std::nullopt},  // no stamp: never answered
        {R"({"stamp":1700000000,"times":-1,"version":"1.0"})", 1700000000u, -1, "1.0"},
        {R"({"stamp":1700000000,"times":172800})", 1700000000u, 172800, std::nullopt},
        {R"({"stamp":"soon","times":"later","version":7})", 0u, 0, std::nullopt},
        {R"({"stamp":-4,"times":172800.9})", 0u, 172800, std::nullopt},
        {R"({"stamp":1e300,"times":1e300})", std::numeric_limits<std::uint32_t>::max(), 0, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        const Stored s = RateController::readStored(nlohmann::json::parse(r.json));
        EXPECT_EQ(s.stamp, r.stamp);
        // Without a stamp the row's times is only a filler: the second row holds -1 in its JSON
        // but 0 here, and the two are not compared.
        if (s.stamp) {
            EXPECT_EQ(s.times, r.times);
        }
        EXPECT_EQ(s.version, r.version);
    }
}

}  // namespace
