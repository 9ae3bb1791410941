// The resource manager's road against a local server on the manual clock:
// network, app-info request, package, ready; I/O errors retried after 10 s,
// parse errors ending the road, page requests made before the package was
// ready, and what the overlay shows on the way.
#include <gtest/gtest.h>

#include <string>

#include "ResourceServer.hpp"

namespace {

using game::ExternalResManager;
using remote_test::param;
using remote_test::ServedTest;

// Adds nothing to the base class; it gives these tests a suite name of their own.
class RemoteRoad : public ServedTest {};

TEST_F(RemoteRoad, AppInfoThenPackageThenReady) {
    startServed();
    initManager();
    // The step is 1 from init() on, while the app info is being fetched, and 2 once the package is
    // wanted. It stays 2 afterwards, so isResReady() is what tells a finished road from a running
    // one.
    EXPECT_EQ(manager().loadStep(), 1);
    ASSERT_TRUE(manager().content());
    EXPECT_EQ(manager().content()->parent(), layer.get());
    // The overlay has to be in place before anything is loaded, because it is what shows the
    // loading.
    EXPECT_EQ(manager().content()->getChildAt(0), overlay());
    ASSERT_TRUE(runUntil([&] { return manager().isResReady(); }));

    // One request each; the packager's prefix is not sent.
    EXPECT_EQ(server.infoHits, 1);
    EXPECT_EQ(server.packageHits, 1);
    const auto params = server.infoParams().at(0);
    EXPECT_EQ(param(params, "app_id"), "com.lumotavern.restaurant");
    EXPECT_EQ(param(params, "orien"), "landscape");
    EXPECT_EQ(param(params, "platform"), "android");
    // Each request puts a number from 0 up to but not including 1 in this parameter, so that a
    // cached reply is not taken for a new one.
    const double cache = std::stod(param(params, "_cache"));
    EXPECT_GE(cache, 0);
    EXPECT_LT(cache, 1);

    EXPECT_EQ(manager().loadStep(), 2);
    EXPECT_FALSE(overlay()->visible());
    // Bottom to top: overlay, gate, parents' page, more-games page; all hidden.
    auto content = manager().content();
    ASSERT_EQ(content->numChildren(), 4);
    const char* order[] = {"NetworkMonitor", "parentCheck", "parentCenter", "gameCenter"};
    // Starts at 1 because child 0 is the overlay, already checked above.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(content->getChildAt(i)->name(), order[i]);
        EXPECT_FALSE(content->getChildAt(i)->visible()) << order[i];
    }
    // The entries carry their links from `info`, and the thumbnails their clips.
    ASSERT_EQ(manager().getCrossPromoConfig().size(), 7u);
    // Links are matched to entries by id, so entry 2, counted from 0, must carry the link of the
    // third id. The other lists are checked at different places for the same reason.
    EXPECT_EQ(manager().getCrossPromoConfig()[2].link, "https://apps.example.org/t3");
    EXPECT_TRUE(manager().getCrossPromoConfig()[2].clip);
    EXPECT_EQ(manager().getCoversConfig()[1].link, "https://apps.example.org/c2");
    EXPECT_EQ(manager().getAppsConfig()[0].link, "https://apps.example.org/a1");
    EXPECT_EQ(manager().config()["apps"][1]["link"], "https://apps.example.org/a2");
    EXPECT_EQ(manager().getRateURL(), "market://details?id=com.lumotavern.restaurant");
    EXPECT_FALSE(harness->traced("parse error"));

    // The last progress report was the whole package.
    auto progress = overlay()->getChildByName("loadingProgressView");
    // The texts hold plain byte counts. Both must equal the real size of the package, which rules
    // out a last report that stopped short of the end.
    const std::string size = std::to_string(server.packageSize());
    EXPECT_EQ(textOf(progress, "loadedTxt"), size);
    EXPECT_EQ(textOf(progress, "totalTxt"), "/" + size);
    EXPECT_EQ(textOf(progress, "progressTxt"), "100%");
}

// One app id and device with the values the address must carry for them. The first four text
// fields after the name are not alike: appId, manufacturer and os go in, sentId and platform are
// expected out.
struct PlatformRow {
    const char* name;
    const char* appId;
    const char* manufacturer;
    const char* os;
    const char* sentId;
    const char* platform;
    // googletest calls this to print a parameter; without it a failure would list the raw bytes of
    // the struct.
    friend void PrintTo(const PlatformRow& r, std::ostream* os) { *os << r.name; }
};

class RemoteAddress : public ServedTest, public ::testing::WithParamInterface<PlatformRow> {};

TEST_P(RemoteAddress, FillsIdAndPlatform) {
    const PlatformRow& r = GetParam();
    // The id and the network state are set before startServed(), so that they are in force when
    // the app starts.
    appId = r.appId;
    online = false;  // nothing is sent; the address is made at init
    startServed(1920, 1080, r.manufacturer, r.os);
    initManager();
    // The cache marker is still unfilled in the stored address. It is replaced for each request,
    // which is how a retry gets a new number from the same address.
    const std::string want = server.origin() + "/appinfo/getinfo/?orien=landscape&app_id=" + r.sentId +
                             "&platform=" + r.platform + "&_cache=#CACHE#";
    EXPECT_EQ(manager().configURL(), want);
}

// "air." is cut only from the front, so "com.air.x" stays whole. The system text decides the
// platform, not the maker: with "iOS Apple" in both rows, "iPhone OS" gives ios and "Darwin" gives
// android. An id holding "&" and "=" must arrive escaped as %26 and %3D, or it would add a second
// platform parameter to the query.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteAddress,
    ::testing::Values(
        PlatformRow{"PrefixedAndroid", "air.com.lumo.x", "Android samsung", "Linux armv8", "com.lumo.x", "android"},
        PlatformRow{"PlainId", "com.lumo.x", "Android samsung", "Linux armv8", "com.lumo.x", "android"},
        PlatformRow{"PrefixOnlyAtTheStart", "com.air.x", "Desktop Linux", "Linux x86_64", "com.air.x", "android"},
        PlatformRow{"IPhone", "air.com.lumo.x", "iOS Apple", "iPhone OS 17 arm64", "com.lumo.x", "ios"},
        PlatformRow{"IosSimulator", "com.lumo.x", "iOS Apple", "Darwin x86_64", "com.lumo.x", "android"},
        PlatformRow{"IdWithQueryCharacters", "com.x&platform=ios", "Desktop Linux", "Linux x86_64",
                    "com.x%26platform%3Dios", "android"}),
    [](const auto& info) { return std::string(info.param.name); });

// How many requests of each kind the server fails before it answers properly. The rows set one of
// the two to 1, so the expectations can use the numbers directly in sums.
struct RetryRow {
    const char* name;
    int failInfo, failPackage;
    friend void PrintTo(const RetryRow& r, std::ostream* os) { *os << r.name; }
};

class RemoteRetry : public ServedTest, public ::testing::WithParamInterface<RetryRow> {};

// An I/O error waits 10 s of engine time, then repeats the step that failed;
// a repeated app-info request carries a fresh cache-breaker.
TEST_P(RemoteRetry, IoErrorIsRetriedAfterTenSeconds) {
    const RetryRow& r = GetParam();
    server.failInfo = r.failInfo;
    server.failPackage = r.failPackage;
    startServed();
    initManager();
    ASSERT_TRUE(runUntil([&] { return harness->traced("I/O error"); }));
    const double failedAt = harness->nowMs();
    // The step does not move on a failure: it still names the request that has to be repeated.
    EXPECT_EQ(manager().loadStep(), r.failInfo ? 1 : 2);

    harness->advanceMs(ExternalResManager::RETRY_MS - 100);
    EXPECT_EQ(sys->http().pending(), 0u) << "nothing is sent before the 10 s are over";
    // If the app info failed, that one request is all there was: 2 - 1 = 1. If the package failed,
    // the good app-info request came before it: 2 - 0 = 2.
    EXPECT_EQ(server.infoHits + server.packageHits, 2 - r.failInfo);

    // Waits for a pending request or a finished road, because the local server may answer so
    // quickly that the pending request is not seen between two checks.
    ASSERT_TRUE(runUntil([&] { return sys->http().pending() > 0 || manager().isResReady(); }));
    EXPECT_GE(harness->nowMs() - failedAt, ExternalResManager::RETRY_MS);
    // The upper bound of 200 ms allows for the steps of the clock and still shows that the wait is
    // not started twice.
    EXPECT_LT(harness->nowMs() - failedAt, ExternalResManager::RETRY_MS + 200);
    ASSERT_TRUE(runUntil([&] { return manager().isResReady(); }));
    // Only the failed step is repeated. A package failure gives 1 app-info and 2 package requests,
    // and an app-info failure the reverse.
    EXPECT_EQ(server.infoHits, 1 + r.failInfo);
    EXPECT_EQ(server.packageHits, 1 + r.failPackage);
    if (r.failInfo) {
        const auto params = server.infoParams();
        ASSERT_EQ(params.size(), 2u);
        EXPECT_NE(param(params[0], "_cache"), param(params[1], "_cache"));
        for (const char* key : {"orien", "app_id", "platform"}) EXPECT_EQ(param(params[0], key), param(params[1], key));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteRetry,
                         ::testing::Values(RetryRow{"AppInfoStatus500", 1, 0}, RetryRow{"PackageStatus404", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A request that never answers is dropped when it has shown no progress for
// the stall limit, and counts as an I/O error.
TEST_F(RemoteRoad, UnansweredRequestFallsUnderTheStallLimit) {
    // The server takes the first request and leaves it open; the repeated one is answered.
    server.hangInfo = 1;
    startServed();
    initManager();
    // The request must have reached the server before the clock is moved on, so that the stall
    // limit is what ends it and not a slow start.
    ASSERT_TRUE(runUntil([&] { return server.infoHits == 1; }));
    harness->advanceMs(ExternalResManager::STALL_MS - 500);
    EXPECT_FALSE(harness->traced("I/O error"));
    // -500 + 600 ms ends 100 ms past the limit, so the drop is pinned between those two checks.
    harness->advanceMs(600);
    EXPECT_TRUE(harness->traced("I/O error (no progress"));
    EXPECT_EQ(sys->http().pending(), 0u);
    harness->advanceMs(ExternalResManager::RETRY_MS);
    ASSERT_TRUE(runUntil([&] { return manager().isResReady(); }));
    EXPECT_EQ(server.infoHits, 2);
}

// One way to spoil the road. A null editReply leaves the reply good and a null package leaves the
// package good, so a row has a single cause for its error.
struct ParseRow {
    const char* name;
    std::function<void(nlohmann::json&)> editReply;
    // A function and not the finished text, so the archive is built inside the running test;
    // nestedPackage() makes an expectation of its own, which belongs there.
    std::function<std::string()> package;  // null: the placeholder package
    const char* why;
    bool gzipPackage = false;  // `package` is sent as a gzip-encoded body
    friend void PrintTo(const ParseRow& r, std::ostream* os) { *os << r.name; }
};

class RemoteParseError : public ServedTest, public ::testing::WithParamInterface<ParseRow> {};

// A reply or a package that cannot be used ends the road: "parse error" with
// the reason, no retry, never ready; a page request then shows the overlay.
TEST_P(RemoteParseError, EndsTheRoadWithoutRetry) {
    const ParseRow& r = GetParam();
    nlohmann::json reply = remote_test::infoReply(server.packageUrl());
    if (r.editReply) r.editReply(reply);
    // A body that is not JSON cannot be made by editing a JSON value, so this row is picked out by
    // name.
    server.setInfo(std::string(r.name) == "NotJson" ? "<html>oops</html>" : reply.dump());
    if (r.package) server.setPackage(r.package());
    server.gzipPackage = r.gzipPackage;
    startServed();
    initManager();
    ASSERT_TRUE(runUntil([&] { return harness->traced("parse error"); }));
    bool found = false;
    // The reason must stand in the same line as the prefix, and the prefix at its start. A
    // matching text elsewhere in the trace does not count.
    for (const auto& line : harness->traceLines())
        if (line.find("parse error: ") == 0 && line.find(r.why) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no parse error naming: " << r.why;
    const int hits = server.infoHits + server.packageHits;
    // Two full retry periods pass, so a retry of the kind made after I/O errors would have raised
    // the hit count.
    harness->advanceMs(ExternalResManager::RETRY_MS * 2);
    EXPECT_EQ(server.infoHits + server.packageHits, hits);
    EXPECT_EQ(sys->http().pending(), 0u);
    EXPECT_FALSE(manager().isResReady());
    // The step is 2 for the rows with a bad reply as well: the app info did arrive, and what
    // failed is its content.
    EXPECT_EQ(manager().loadStep(), 2);

    // A page asked for after the road has ended is still remembered, and the overlay is what the
    // user gets instead of the gate.
    manager().showMoreApps();
    EXPECT_TRUE(overlay()->visible());
    EXPECT_EQ(manager().waitAction(), "gameCenter");
}

using remote_test::makeZip;

// A package of a few hundred bytes whose root clip nests 10 levels of 10
// children: creating it would build over 10^10 objects.
std::string nestedPackage() {
    std::string text = R"({"symbols": {)";
    for (int l = 0; l < 10; ++l) {
        const std::string name = l ? "L" + std::to_string(l) : "ResRoot";
        text += (l ? "," : "") + ("\"" + name + "\": {\"children\": [");
        for (int c = 0; c < 10; ++c)
            text += std::string(c ? "," : "") +
                    (l < 9 ? "{\"symbol\": \"L" + std::to_string(l + 1) + "\"}"
                           : R"({"shape": {"type": "circle", "radius": 1, "fill": "#000000"}})");
        text += "]}";
    }
    const std::string zip = makeZip(remote_test::Files{{"library.json", text + "}}"}});
    // Under 1 KB, so a limit on the size of the download or of its contents cannot be what refuses
    // this package; the count of objects has to.
    EXPECT_LT(zip.size(), 1024u);
    return zip;
}

// The texts are parts of the traced reason, so a row passes only if its own check refused the
// input, not an earlier or later one. The gzip row expands to 32 * 1048576 = 33554432 bytes, twice
// the limit it names, and sets the last field so that the body is sent as encoded.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteParseError,
    ::testing::Values(
        ParseRow{"NotJson", nullptr, nullptr, "not JSON"},
        ParseRow{"MissingRate", [](nlohmann::json& j) { j.erase("rate"); }, nullptr, "'rate' is missing"},
        ParseRow{"NoInfoEntry", [](nlohmann::json& j) { j["info"].erase("a2"); }, nullptr,
                 "no 'info' entry for id 'a2'"},
        ParseRow{"PlainHttpPackage", [](nlohmann::json& j) { j["resURL"] = "http://cdn.example.org/res.zip"; },
                 nullptr, "not an https address"},
        ParseRow{"UnknownThumbnail", [](nlohmann::json& j) { j["thumbs"][0]["view"] = "nope"; }, nullptr,
                 "no thumbnail 'nope'"},
        ParseRow{"NotAZip", nullptr, [] { return std::string("PK but not really"); }, "not a zip archive"},
        ParseRow{"TraversalEntry", nullptr,
                 [] {
                     // Starts from the files of a good package and adds one entry, so the path of
                     // that entry is the only thing to object to.
                     auto files = remote_test::packageFiles();
                     files["../escape.png"] = "x";
                     return makeZip(files);
                 },
                 "holds \"..\""},
        ParseRow{"NoRootClip", nullptr,
                 [] { return makeZip(remote_test::Files{{"library.json", R"({"symbols": {}})"}}); },
                 "no root clip 'ResRoot'"},
        // About 32 KB on the wire that inflate to 32 MiB: dropped by the
        // download's cap as it is decoded, before any zip check.
        ParseRow{"NestedObjectsPackage", nullptr, nestedPackage, "over the limit of 50000 objects per create"},
        ParseRow{"BillionFramesPackage", nullptr,
                 [] {
                     // The frame count is just a number in a short text, so it has to be checked
                     // before frames are made for it.
                     return makeZip(remote_test::Files{
                         {"library.json", R"({"symbols": {"ResRoot": {"frames": 2000000000, "stops": "all"}}})"}});
                 },
                 "2000000000 frames are over the limit of 10000 frames per clip"},
        ParseRow{"GzipBombPackage", nullptr, [] { return lt_test::gzipOf("PK", 32u << 20); },
                 "the download is larger than the limit of 16777216 bytes", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages asked for before the package is ready: the overlay shows at once, the
// last request wins, and the gate for it opens once the package has loaded.
TEST_F(RemoteRoad, LastPageRequestWinsWhenThePackageArrives) {
    // Without a network the manager sends nothing, which holds the road at its first step while
    // the pages are asked for.
    online = false;
    startServed();
    initManager();
    harness->frames(2);
    // Being offline does not bring up the overlay by itself; a page request does.
    EXPECT_FALSE(overlay()->visible());
    manager().showParentCenter();
    EXPECT_TRUE(overlay()->visible());
    EXPECT_TRUE(overlayChildVisible("hintView"));
    EXPECT_FALSE(overlayChildVisible("loadingProgressView"));
    manager().showMoreApps();
    // There is one waiting action, not a queue: the second request replaces "parentCenter".
    EXPECT_EQ(manager().waitAction(), "gameCenter");
    // Closing the overlay keeps the request.
    tap(overlay()->getChildByName("btnClose"));
    EXPECT_FALSE(overlay()->visible());
    EXPECT_EQ(server.infoHits, 0);

    network->setAvailable(true);
    harness->frames(1);
    EXPECT_TRUE(overlayChildVisible("loadingProgressView"));
    EXPECT_FALSE(overlayChildVisible("hintView"));
    ASSERT_TRUE(runUntil([&] { return manager().isResReady(); }));
    // The request is cleared as it is carried out, so it cannot open the gate a second time.
    EXPECT_EQ(manager().waitAction(), "");
    auto gate = game::ParentCheck::getInstance();
    ASSERT_TRUE(gate->view());
    EXPECT_TRUE(gate->view()->visible());

    passGate();
    EXPECT_FALSE(gate->view()->visible());
    // The page that opens is the one asked for last, and the earlier request leaves no trace.
    EXPECT_TRUE(game::GameCenter::getInstance()->view()->visible());
    EXPECT_FALSE(game::ParentCenter::getInstance()->view()->visible());
}

TEST_F(RemoteRoad, PageRequestOnceReadyOpensTheGateThenThePage) {
    startServed();
    // The road is finished before the page is asked for, so there is nothing to wait for and the
    // overlay stays hidden.
    ASSERT_TRUE(bringUp());
    manager().showParentCenter();
    EXPECT_FALSE(overlay()->visible());
    EXPECT_TRUE(game::ParentCheck::getInstance()->view()->visible());
    EXPECT_FALSE(game::ParentCenter::getInstance()->view()->visible());
    passGate();
    EXPECT_TRUE(game::ParentCenter::getInstance()->view()->visible());
    EXPECT_FALSE(game::GameCenter::getInstance()->view()->visible());
}

TEST_F(RemoteRoad, RetryWaitsFiveSecondsUnlessTheNetworkComesUp) {
    online = false;
    startServed();
    initManager();
    harness->frames(2);
    auto retry = childOf(overlay()->getChildByName("hintView"), "retryBtn");
    ASSERT_TRUE(retry);
    // Nothing has asked for a page here, so the overlay is still hidden and has to be shown by
    // hand before its button is tapped.
    overlay()->show();

    tap(retry);
    EXPECT_TRUE(overlayChildVisible("waitView"));
    EXPECT_FALSE(overlayChildVisible("hintView"));
    harness->advanceMs(game::NetworkMonitor::RETRY_WAIT_MS - 100);
    EXPECT_TRUE(overlayChildVisible("waitView"));
    // -100 + 200 ms ends 100 ms after the wait, when the hint must be back because the network is
    // still down.
    harness->advanceMs(200);
    EXPECT_FALSE(overlayChildVisible("waitView"));
    EXPECT_TRUE(overlayChildVisible("hintView"));
    EXPECT_EQ(server.infoHits, 0) << "a retry tap starts no request of its own";

    // The second wait is cut short after 1000 ms by the network. The full wait is then run through
    // once more, so a timer left over from the tap would put the hint on top of the progress.
    tap(retry);
    harness->advanceMs(1000);
    network->setAvailable(true);
    harness->frames(1);
    EXPECT_TRUE(overlayChildVisible("loadingProgressView"));
    EXPECT_FALSE(overlayChildVisible("waitView"));
    harness->advanceMs(game::NetworkMonitor::RETRY_WAIT_MS);
    EXPECT_FALSE(overlayChildVisible("hintView")) << "the ended wait does not bring the hint back";
    EXPECT_FALSE(overlay()->watching());
    // One address is watched although retry was tapped twice, so a tap does not add another watch.
    // It is the root of the server, not the app-info address.
    EXPECT_EQ(network->watched().size(), 1u);
    EXPECT_EQ(network->watched().front(), server.origin() + "/");
}

// A progress report with the three texts and the bar frame it must give. The report takes doubles,
// so the rows can include values that are not numbers.
struct ProgressRow {
    double loaded, total;
    const char* loadedTxt;
    const char* totalTxt;
    const char* progressTxt;
    int frame;
};

TEST_F(RemoteRoad, ProgressTexts) {
    start();
    auto view = game::NetworkMonitor::getInstance();
    auto progress = view->getChildByName("loadingProgressView");
    EXPECT_EQ(textOf(progress, "loadedTxt"), "");
    EXPECT_EQ(textOf(progress, "totalTxt"), "");
    EXPECT_EQ(textOf(progress, "progressTxt"), "0%");
    // Percentages are rounded to the nearest: 1 of 3 is 33.3 and gives 33, 1 of 200 is 0.5 and
    // gives 1. The bar's frames start at 1, so 0% also stands on frame 1. A total of 0 or NaN
    // leaves the total text empty and the percentage at 0 instead of dividing, and 700 of 600 is
    // held at 100.
    const ProgressRow rows[] = {
        {300, 600, "300", "/600", "50%", 50}, {1, 3, "1", "/3", "33%", 33},   {1, 200, "1", "/200", "1%", 1},
        {0, 600, "0", "/600", "0%", 1},       {5, 0, "5", "", "0%", 1},       {700, 600, "700", "/600", "100%", 100},
        {NAN, NAN, "0", "", "0%", 1},
    };
    for (const ProgressRow& r : rows) {
        view->setProgress(r.loaded, r.total);
        EXPECT_EQ(textOf(progress, "loadedTxt"), r.loadedTxt) << r.loaded << "/" << r.total;
        EXPECT_EQ(textOf(progress, "totalTxt"), r.totalTxt) << r.loaded << "/" << r.total;
        EXPECT_EQ(textOf(progress, "progressTxt"), r.progressTxt) << r.loaded << "/" << r.total;
        auto bar = std::dynamic_pointer_cast<engine::MovieClip>(childOf(progress, "progressBar"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->currentFrame(), r.frame) << r.loaded << "/" << r.total;
    }
}

TEST_F(RemoteRoad, OverlayLayout) {
    // 2400 / 1920 = 1.25 and 1080 / 1080 = 1. The background takes a scale for each axis, while
    // the close button and the views use the smaller one, so 90 stays 90. The views are centred at
    // 2400 / 2 and 1080 / 2.
    start(2400, 1080);
    auto view = game::NetworkMonitor::getInstance();
    layer->addChild(view);
    // scaleX 1.25, scaleY 1, scale 1.
    auto close = view->getChildByName("btnClose");
    EXPECT_DOUBLE_EQ(close->x(), 90);
    EXPECT_DOUBLE_EQ(close->y(), 86);
    auto bg = view->getChildByName("bg");
    EXPECT_DOUBLE_EQ(bg->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(bg->scaleY(), 1);
    for (const char* name : {"bg", "loadingProgressView", "hintView", "waitView"}) {
        EXPECT_DOUBLE_EQ(view->getChildByName(name)->x(), 1200) << name;
        EXPECT_DOUBLE_EQ(view->getChildByName(name)->y(), 540) << name;
    }
    // The same clips are read again after update() with no call on the overlay, so its layout must
    // follow the new size by itself. 1536 / 2 gives 768.
    game::ScreenSolution::getInstance().update(2048, 1536);
    const double s = 2048.0 / 1920;
    EXPECT_DOUBLE_EQ(close->x(), 90 * s);
    EXPECT_DOUBLE_EQ(view->getChildByName("hintView")->scaleX(), s);
    EXPECT_DOUBLE_EQ(view->getChildByName("waitView")->y(), 768);
}

TEST_F(RemoteRoad, NoServerSetFetchesNothing) {
    // start() is used in place of startServed(), so the manager is initialised with no server
    // address.
    start();
    game::ExternalResManager::getInstance().init(layer);
    // Two retry periods, to show that a missing server is not treated as an I/O error to be
    // repeated.
    harness->advanceMs(ExternalResManager::RETRY_MS * 2);
    EXPECT_TRUE(harness->traced("no resource server set"));
    EXPECT_EQ(sys->http().pending(), 0u);
    EXPECT_FALSE(game::ExternalResManager::getInstance().isResReady());
    EXPECT_TRUE(network->watched().empty());
}

TEST(RemoteUrls, PackageAddressMustBeHttps) {
    const std::pair<const char*, bool> rows[] = {
        // clang-format off
        {"https://cdn.example.org/res.zip", true},  {"HTTPS://cdn.example.org/res.zip", true},
        {"http://cdn.example.org/res.zip", false},  {"http://127.0.0.1:8080/res.zip", true},
        {"http://localhost/res.zip", true},         {"http://[::1]:99/res.zip", true},
        {"http://127.0.0.1@evil.example/x", false}, {"http://127.0.0.1.evil.example/x", false},
        {"file:///etc/passwd", false},              {"ftp://cdn.example.org/res.zip", false},
        {"https:///res.zip", false},                {"https://cdn.example.org/a b.zip", false},
        {"", false},
        // clang-format on
    };
    for (const auto& [url, allowed] : rows) EXPECT_EQ(ExternalResManager::isAllowedPackageUrl(url), allowed) << url;
}

}  // namespace
