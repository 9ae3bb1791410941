#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/library/ZipPackage.hpp"
#include "engine/system/HttpClient.hpp"
#include "engine/system/Timers.hpp"

namespace engine {
class Library;
}

namespace game {

class NetworkMonitor;

// The remote resource manager: fetches this app's app-info record from the
// resource server (the maker's other apps with their links, the address of a
// resource package, the rating link, the parents' page links), then the
// resource package: one clip library holding the arithmetic parental gate,
// the parents' page, the more-games page and the thumbnails of the top bar.
//
// Idle until init(container): nothing in the game calls it, so the top bar's
// first look at isResReady() creates an idle manager that never fetches
// anything. After init everything runs by itself:
//
//   waiting for the network (the overlay's "NetworkOK")
//   -> app-info request (loadStep 1)   I/O error: again after RETRY_MS, fresh "_cache"
//   -> package load     (loadStep 2)   I/O error: again after RETRY_MS
//   -> ready for the rest of the run   reply or package refused: "parse error", stays not ready
//
// The package is a zip archive in the clip-library format, read in memory
// (engine::Library::loadPackage) and never unpacked; it carries data only,
// and nothing it holds is run. Its root clip (symbol ROOT_SYMBOL) has the
// children "parentCheck", "parentCenter", "gameCenter" and one per thumbnail.
//
// Safety rules beyond the bare protocol: the package address must be https
// (plain http only on the loopback address, for local test servers); the
// package may not exceed kPackageLimits; a request that stalls falls under a
// time limit and counts as an I/O error; links from the server are opened
// only through the URL service, which refuses schemes other than https,
// market and itms-apps. All times are engine milliseconds (timers of the
// system services).
class ExternalResManager : public std::enable_shared_from_this<ExternalResManager> {
public:
    // One entry of the top bar's thumbnail column: `view` names a child of
    // the package's root clip, which `clip` holds once the package has loaded.
    struct Thumb {
        std::string id;
        std::string view;
        std::string link;
        std::shared_ptr<engine::DisplayObject> clip;
    };
    // A cover of the more-games carousel: `frame` of the page's cover clip.
    struct Cover {
        std::string id;
        int frame = 1;
        std::string link;
    };
    // An app item of the more-games grid: `name` of the grid's child.
    struct App {
        std::string id;
        std::string name;
        std::string link;
    };

    static constexpr const char* PARENT_CENTER = "parentCenter";
    static constexpr const char* GAME_CENTER = "gameCenter";
    // The app-info request's path and query; "#CACHE#" is filled per attempt.
    static constexpr const char* CONFIG_URL =
        "/appinfo/getinfo/?orien=#ORIEN#&app_id=#APP_ID#&platform=#PLATFORM#&_cache=#CACHE#";
    // Setting of the app descriptor naming the resource server: a host
    // (reached over https) or a whole "scheme://host[:port]" origin. Empty by
    // default: nothing is fetched.
    static constexpr const char* HOST_SETTING = "resServerHost";
    // What the platform's packager puts in front of the app id.
    static constexpr const char* PACKAGER_PREFIX = "air.";
    // The package's root clip.
    static constexpr const char* ROOT_SYMBOL = "ResRoot";
    // Wait after an I/O error before the next attempt.
    static constexpr double RETRY_MS = 10000;
    // A request that has shown no progress for this long is dropped and
    // counts as an I/O error.
    static constexpr double STALL_MS = 30000;
    // Largest app-info reply.
    static constexpr std::uint64_t MAX_INFO_BYTES = 1u << 20;
    static inline const engine::PackageLimits kPackageLimits{};

    static ExternalResManager& getInstance();
    // Drops the instance with its requests and timers; the next getInstance()
    // makes a fresh idle one. Tests only.
    static void resetForTests();

    // Starts the manager with a container in screen pixels (once; a second
    // call is traced and ignored). Adds `content`, with the network overlay,
    // to it.
    void init(const std::shared_ptr<engine::DisplayObjectContainer>& container);

    bool isResReady() const { return resReady_; }
    // "" (none), "parentCenter" or "gameCenter": the page last asked for.
    const std::string& waitAction() const { return waitAction_; }
    // 0 before init, 1 while the app-info request runs, 2 from its reply on.
    int loadStep() const { return loadStep_; }
    // The request address with "#CACHE#" still in it ("" before init or
    // without a server).
    const std::string& configURL() const { return configURL_; }
    const nlohmann::json& config() const { return config_; }
    const std::shared_ptr<engine::MovieClip>& resMc() const { return resMc_; }
    const std::shared_ptr<engine::Sprite>& content() const { return content_; }
    const std::shared_ptr<engine::DisplayObjectContainer>& container() const { return container_; }

    // Ask for the parents' page or the more-games page: remembered as the
    // waiting action (a later request replaces an earlier one). Before the
    // package is ready the overlay shows (after init) and the request is
    // served once it has loaded; afterwards the arithmetic gate opens and,
    // once passed, the page.
    void showParentCenter();
    void showMoreApps();

    const std::vector<Thumb>& getCrossPromoConfig() const { return thumbs_; }
    const std::vector<Cover>& getCoversConfig() const { return covers_; }
    const std::vector<App>& getAppsConfig() const { return apps_; }
    const std::map<std::string, std::string>& getParentMessageConfig() const { return parentMessage_; }
    const std::string& getRateURL() const { return rate_; }

    // The server's origin from the setting ("" when none): a bare host gets
    // "https://"; trailing slashes are dropped.
    static std::string serverOrigin();
    static std::string serverOrigin(std::string_view setting);
    // The app id as sent: without the packager's prefix where it starts with it.
    static std::string appIdFor(std::string_view descriptorId);
    // "#CACHE#" of a request address filled with a random number in [0, 1)
    // as decimal text.
    static std::string withCacheBreaker(std::string_view configUrl, double random);
    // True for a package address the manager fetches: https with a host, or
    // http on 127.0.0.1, ::1 or localhost.
    static bool isAllowedPackageUrl(std::string_view url);

    ExternalResManager(const ExternalResManager&) = delete;
    ExternalResManager& operator=(const ExternalResManager&) = delete;
    ~ExternalResManager();

private:
    ExternalResManager();

    void onNetworkOK(engine::Event& e);
    void requestInfo();
    void loadPackage();
    // Sends a GET; a 2xx reply goes to `done`, anything else is an I/O error.
    // A download announcing or passing `cap` bytes is dropped (parse error).
    void fetch(const std::string& url, std::uint64_t cap,
               void (ExternalResManager::*done)(const engine::system::HttpResult&));
    // Starts (or restarts) the stall limit of the request in flight.
    void armStall();
    void onProgress(std::uint64_t loaded, std::uint64_t total, std::uint64_t cap);
    // The 2xx replies of the two requests.
    void onInfo(const engine::system::HttpResult& result);
    void onPackage(const engine::system::HttpResult& result);
    void ioError(const std::string& what);
    void parseError(const std::string& what);
    void onRetry();
    // Reads the reply into the entry lists; throws std::runtime_error.
    void parseInfo(const std::string& body);
    // Takes the package's clips; throws std::runtime_error.
    void takePackage(const std::string& bytes);
    void showGate(const std::string& action);
    void onGatePassed(const std::vector<std::string>& params);
    void askFor(const char* action);

    std::shared_ptr<engine::DisplayObjectContainer> container_;
    std::shared_ptr<engine::Sprite> content_;
    std::shared_ptr<NetworkMonitor> monitor_;
    bool resReady_ = false;
    std::string waitAction_;
    int loadStep_ = 0;
    std::string configURL_;
    nlohmann::json config_;
    std::string resURL_;
    std::vector<Thumb> thumbs_;
    std::vector<Cover> covers_;
    std::vector<App> apps_;
    std::map<std::string, std::string> parentMessage_;
    std::string rate_;
    std::shared_ptr<engine::Library> package_;
    std::shared_ptr<engine::MovieClip> resMc_;

    engine::system::HttpRequest request_;
    engine::system::OneShotTimer retry_;
    engine::system::OneShotTimer stall_;
};

}  // namespace game
