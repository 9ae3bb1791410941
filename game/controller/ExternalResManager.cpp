/*
 * Fetches a JSON reply and then the clip package it names, and opens the parent center or the game
 * center behind the ParentCheck gate. init prepares the chain: NETWORK_OK leads to requestInfo,
 * onInfo stores the reply and calls loadPackage, and onPackage sets up the pages. An I/O failure
 * is traced and tried again after RETRY_MS at the step loadStep_ names, while bad or oversized
 * data is traced and ends the chain. A page asked for before resReady_ is set waits in
 * waitAction_.
 */
#include "game/controller/ExternalResManager.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/system/Url.hpp"
#include "game/controller/GameCenter.hpp"
#include "game/controller/ParentCenter.hpp"
#include "game/controller/ParentCheck.hpp"
#include "game/ui/common/CrossPromo.hpp"
#include "game/ui/common/NetworkMonitor.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

using nlohmann::json;

std::shared_ptr<ExternalResManager>& slot() {
    static std::shared_ptr<ExternalResManager> instance;
    return instance;
}

void replaceAll(std::string& text, std::string_view key, std::string_view value) {
    // The search goes on behind the inserted value, so a value that contains the key is not
    // expanded again and the loop ends.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

const json& member(const json& obj, const char* key, const std::string& where) {
    // The check must come first: operator[] on a const json object requires the key to exist. The
    // result is a reference into obj, so obj has to outlive it.
    if (!obj.is_object() || !obj.contains(key)) fail(where + ": key '" + key + "' is missing");
    return obj[key];
}

std::string text(const json& obj, const char* key, const std::string& where) {
    const json& v = member(obj, key, where);
    if (!v.is_string()) fail(where + ": '" + key + "' is not text");
    return v.get<std::string>();
}

const json& list(const json& obj, const char* key) {
    const json& v = member(obj, key, "reply");
    if (!v.is_array()) fail(std::string("reply: '") + key + "' is not a list");
    return v;
}

// The link of an app id from the reply's `info`.
std::string linkOf(const json& info, const json& entry, const std::string& where) {
    const std::string id = text(entry, "id", where);
    if (!info.contains(id)) fail(where + ": no 'info' entry for id '" + id + "'");
    return text(info[id], "link", "info '" + id + "'");
}

// Takes a host that may carry a port: "localhost:8080" is cut to "localhost" and "[::1]:8080" to
// "[::1]" before the comparison. A host with '@' is refused first, since cutting
// "localhost:1@other" at the colon would also leave "localhost".
bool isLoopbackHost(std::string_view host) {
    if (host.find('@') != std::string_view::npos) return false;
    std::string_view name = host;
    if (!name.empty() && name.front() == '[') {
        auto close = name.find(']');
        if (close == std::string_view::npos) return false;
        name = name.substr(0, close + 1);
        return name == "[::1]";
    }
    name = name.substr(0, name.find(':'));
    return name == "127.0.0.1" || name == "localhost";
}

// Why a download over its cap (counted as decoded) was dropped.
std::string tooLarge(std::uint64_t cap) {
    return "the download is larger than the limit of " + std::to_string(cap) + " bytes";
}

}  // namespace

ExternalResManager& ExternalResManager::getInstance() {
    auto& s = slot();
    // Held by a shared_ptr from the start, because the listeners, requests and timers below rely
    // on weak_from_this().
    if (!s) s = std::shared_ptr<ExternalResManager>(new ExternalResManager());
    return *s;
}

void ExternalResManager::resetForTests() {
    if (auto& s = slot()) {
        if (s->content_) s->content_->removeFromParent();
        s.reset();
    }
}

ExternalResManager::ExternalResManager() = default;
ExternalResManager::~ExternalResManager() = default;

std::string ExternalResManager::serverOrigin() {
    return serverOrigin(engine::system::SystemServices::current().descriptor().settingText(HOST_SETTING));
}

std::string ExternalResManager::serverOrigin(std::string_view setting) {
    if (setting.empty()) return {};
    std::string origin =
        setting.find("://") == std::string_view::npos ? "https://" + std::string(setting) : std::string(setting);
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin;
}

std::string ExternalResManager::appIdFor(std::string_view descriptorId) {
    const std::string_view prefix = PACKAGER_PREFIX;
    // Removed only at the front and only once; an id without the prefix is returned unchanged.
    if (descriptorId.substr(0, prefix.size()) == prefix) descriptorId.remove_prefix(prefix.size());
    return std::string(descriptorId);
}

std::string ExternalResManager::withCacheBreaker(std::string_view configUrl, double random) {
    char buf[64];
    // Fixed notation keeps an exponent out of the address: 0.25 is written as "0.25". A number too
    // long for the buffer, such as 1e-70 with its 70 decimals, makes to_chars fail, and "0" is
    // used.
    auto res = std::to_chars(buf, buf + sizeof buf, random, std::chars_format::fixed);
    std::string url(configUrl);
    replaceAll(url, "#CACHE#", res.ec == std::errc() ? std::string_view(buf, res.ptr - buf) : "0");
    return url;
}

// Accepts https with a non-empty host, and plain http only for a loopback host; other schemes are
// refused. parseInfo applies this to resURL before the address is stored.
bool ExternalResManager::isAllowedPackageUrl(std::string_view url) {
    if (engine::system::hasControlOrSpace(url)) return false;
    const std::string scheme = engine::system::urlScheme(url);
    const std::string_view host = engine::system::urlHost(url);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && isLoopbackHost(host);
}

void ExternalResManager::init(const std::shared_ptr<engine::DisplayObjectContainer>& container) {
    // loadStep_ is 0 before init, 1 while the reply is wanted and 2 once a reply has arrived; it
    // never goes back, so init takes effect once.
    if (loadStep_ != 0) {
        engine::system::trace("ExternalResManager: init called again; ignored");
        return;
    }
    if (!container) {
        engine::system::trace("ExternalResManager: init without a container; ignored");
        return;
    }
    container_ = container;
    content_ = std::make_shared<engine::Sprite>();
    content_->setName("externalRes");
    container_->addChild(content_);
    loadStep_ = 1;

    auto& sys = engine::system::SystemServices::current();
    const auto& descriptor = sys.descriptor();
    monitor_ = NetworkMonitor::getInstance();
    monitor_->addEventListener(NetworkMonitor::NETWORK_OK, &ExternalResManager::onNetworkOK, weak_from_this());

    const std::string origin = serverOrigin();
    if (origin.empty()) {
        engine::system::trace(std::string("ExternalResManager: no resource server set (") + HOST_SETTING +
                              "); nothing is fetched");
    } else {
        configURL_ = origin + CONFIG_URL;
        // Encoded, so that a character such as '&' in the value cannot change the structure of the
        // address.
        replaceAll(configURL_, "#APP_ID#", engine::system::percentEncode(appIdFor(descriptor.id)));
        replaceAll(configURL_, "#ORIEN#", engine::system::percentEncode(descriptor.aspectRatio));
        replaceAll(configURL_, "#PLATFORM#", GameData::isIOS() ? "ios" : "android");
    }
    // Comes last, so that the listener and configURL_ are in place before the monitor joins the
    // display list.
    content_->addChild(monitor_);
}

void ExternalResManager::onNetworkOK(engine::Event&) {
    // Only the first NETWORK_OK starts the chain; a later one would start a second download beside
    // it. From here on, retries are driven by ioError's timer.
    if (monitor_) monitor_->removeEventListener(NetworkMonitor::NETWORK_OK, &ExternalResManager::onNetworkOK, this);
    if (configURL_.empty()) return;
    requestInfo();
}

void ExternalResManager::requestInfo() {
    // The cache breaker is filled in for each request, so a retry gets a new random number while
    // configURL_ keeps its placeholder.
    fetch(withCacheBreaker(configURL_, engine::system::Random::global().next()), MAX_INFO_BYTES,
          &ExternalResManager::onInfo);
}

void ExternalResManager::loadPackage() {
    fetch(resURL_, kPackageLimits.maxArchiveBytes, &ExternalResManager::onPackage);
}

// Runs one request for either step; `done` is called only for a successful result. The callbacks
// hold the manager weakly, so an answer that arrives after resetForTests does nothing.
void ExternalResManager::fetch(const std::string& url, std::uint64_t cap,
                               void (ExternalResManager::*done)(const engine::system::HttpResult&)) {
    std::weak_ptr<ExternalResManager> weak = weak_from_this();
    // No overall time limit: the stall limit ends a request that stops moving.
    request_ = engine::system::SystemServices::current().http().get(
        url, 0,
        [weak, done, cap](const engine::system::HttpResult& r) {
            if (auto me = weak.lock()) {
                // Stopped before the outcome is looked at, so that a finished request is not also
                // reported as stalled.
                me->stall_.cancel();
                // TooLarge goes to parseError and is not retried, unlike the other failures, which
                // go to ioError and are.
                if (r.ok()) ((*me).*done)(r);
                else if (r.outcome == engine::system::HttpOutcome::TooLarge) me->parseError(tooLarge(cap));
                else me->ioError(std::string(engine::system::toString(r.outcome)) + (r.error.empty() ? "" : ": " + r.error));
            }
        },
        [weak, cap](std::uint64_t loaded, std::uint64_t total) {
            if (auto me = weak.lock()) me->onProgress(loaded, total, cap);
        },
        cap);
    // Covers the wait for the first progress report as well; onProgress starts the time again with
    // each report under the cap.
    armStall();
}

void ExternalResManager::armStall() {
    std::weak_ptr<ExternalResManager> weak = weak_from_this();
    stall_ = engine::system::SystemServices::current().timers().start(STALL_MS, [weak] {
        if (auto me = weak.lock()) {
            // Cancelled before ioError plans the retry, so that the stalled request does not run
            // on beside the new one.
            me->request_.cancel();
            me->ioError("no progress for " + std::to_string(int(STALL_MS)) + " ms");
        }
    });
}

void ExternalResManager::onProgress(std::uint64_t loaded, std::uint64_t total, std::uint64_t cap) {
    // The announced total is tested too, so an oversized download can be dropped before its bytes
    // have arrived. The stall timer is cancelled with the request; otherwise it would report an
    // I/O error later and start a retry.
    if (loaded > cap || total > cap) {
        request_.cancel();
        stall_.cancel();
        parseError(tooLarge(cap));
        return;
    }
    armStall();
    if (monitor_) monitor_->setProgress(double(loaded), double(total));
}

void ExternalResManager::onInfo(const engine::system::HttpResult& result) {
    // Set as soon as a reply has arrived, so that a failed package download retries only the
    // package. If parsing fails, no retry is planned, and the step stays at 2.
    loadStep_ = 2;
    try {
        parseInfo(result.body);
    } catch (const std::exception& e) {
        parseError(e.what());
        return;
    }
    loadPackage();
}

// Reads and checks everything into locals and assigns the members only at the end, so a reply that
// fails at any check throws and leaves the members as they were. An id in thumbs, covers or apps
// must have an entry with a text link in `info`.
void ExternalResManager::parseInfo(const std::string& body) {
    if (body.size() > MAX_INFO_BYTES) fail("the reply is larger than the limit of " + std::to_string(MAX_INFO_BYTES) + " bytes");
    // The last argument turns parse exceptions off; malformed text yields a discarded value, which
    // is tested next.
    json reply = json::parse(body, nullptr, false);
    if (reply.is_discarded()) fail("the reply is not JSON");
    if (!reply.is_object()) fail("the reply is not a JSON object");
    const json& info = member(reply, "info", "reply");
    if (!info.is_object()) fail("reply: 'info' is not an object");

    std::vector<Thumb> thumbs;
    for (const json& e : list(reply, "thumbs"))
        thumbs.push_back({text(e, "id", "thumbs"), text(e, "view", "thumbs"), linkOf(info, e, "thumbs"), nullptr});
    std::vector<Cover> covers;
    for (const json& e : list(reply, "covers")) {
        const json& frame = member(e, "frame", "covers");
        // Accepts 1 to 100000, so 0 and 100001 are both refused. The range is tested as 64-bit,
        // which makes the later get<int>() lossless.
        if (!frame.is_number_integer() || frame.get<std::int64_t>() < 1 || frame.get<std::int64_t>() > 100000)
            fail("covers: 'frame' is not a frame number");
        covers.push_back({text(e, "id", "covers"), frame.get<int>(), linkOf(info, e, "covers")});
    }
    std::vector<App> apps;
    for (const json& e : list(reply, "apps"))
        apps.push_back({text(e, "id", "apps"), text(e, "name", "apps"), linkOf(info, e, "apps")});
    std::string resURL = text(reply, "resURL", "reply");
    if (!isAllowedPackageUrl(resURL)) fail("reply: 'resURL' is not an https address: " + resURL);
    std::string rate = text(reply, "rate", "reply");
    const json& messages = member(reply, "parentMessage", "reply");
    if (!messages.is_object()) fail("reply: 'parentMessage' is not an object");
    std::map<std::string, std::string> parentMessage;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (!it.value().is_string()) fail("parentMessage: '" + it.key() + "' is not text");
        parentMessage[it.key()] = it.value().get<std::string>();
    }

    // The reply keeps the links beside each entry, as the pages read them.
    for (const char* key : {"thumbs", "covers", "apps"})
        for (json& e : reply[key]) e["link"] = info[e["id"].get<std::string>()]["link"];
    // `info` refers into `reply`, so its last use, adding the links above, has to come before this
    // move.
    config_ = std::move(reply);
    thumbs_ = std::move(thumbs);
    covers_ = std::move(covers);
    apps_ = std::move(apps);
    resURL_ = std::move(resURL);
    rate_ = std::move(rate);
    parentMessage_ = std::move(parentMessage);
}

void ExternalResManager::onPackage(const engine::system::HttpResult& result) {
    try {
        takePackage(result.body);
    } catch (const std::exception& e) {
        parseError(e.what());
        return;
    }
    resReady_ = true;

    // None of the three can be null: takePackage has thrown already if the root lacks one of these
    // clips.
    auto gate = resMc_->getChild<engine::MovieClip>("parentCheck");
    auto parents = resMc_->getChild<engine::MovieClip>("parentCenter");
    auto games = resMc_->getChild<engine::MovieClip>("gameCenter");
    ParentCheck::getInstance()->init(gate);
    content_->addChild(gate);
    content_->addChild(parents);
    ParentCenter::getInstance()->init(parents);
    GameCenter::getInstance()->init(games);
    content_->addChild(games);

    if (monitor_) monitor_->hide();
    // Serves a request that askFor noted during the download. waitAction_ holds one action, so of
    // several requests only the latest opens its gate.
    if (waitAction_ == PARENT_CENTER || waitAction_ == GAME_CENTER) showGate(waitAction_);
    waitAction_.clear();
    if (auto bar = CrossPromo::peekInstance(); bar && bar->parent()) bar->initCrosspromos();
}

// Loads the archive into a library of its own and checks the root clip, its three pages and the
// thumbnails named by the reply. Any failure throws before thumbs_, package_ or resMc_ is changed.
void ExternalResManager::takePackage(const std::string& bytes) {
    auto library = std::make_shared<engine::Library>();
    const auto errors = library->loadPackage(bytes, kPackageLimits);
    if (!errors.empty()) {
        std::string all = "the package is refused: " + errors.front();
        // The text names the first error and counts the others: three errors end in "(and 2
        // more)".
        if (errors.size() > 1) all += " (and " + std::to_string(errors.size() - 1) + " more)";
        fail(all);
    }
    if (!library->has(ROOT_SYMBOL)) fail(std::string("the package has no root clip '") + ROOT_SYMBOL + "'");
    auto root = library->createClip(ROOT_SYMBOL);
    if (!root) fail(std::string("the package's '") + ROOT_SYMBOL + "' is not a clip");
    root->stop();
    for (const char* name : {"parentCheck", "parentCenter", "gameCenter"})
        if (!root->getChild<engine::MovieClip>(name))
            fail(std::string("the package's root clip has no clip '") + name + "'");
    for (const Thumb& t : thumbs_)
        if (!root->getChildByName(t.view)) fail("the package's root clip has no thumbnail '" + t.view + "'");
    // A second pass, made once every name is known to exist, so that a missing thumbnail cannot
    // leave the list half filled.
    for (Thumb& t : thumbs_) t.clip = root->getChildByName(t.view);
    package_ = std::move(library);
    resMc_ = std::move(root);
}

void ExternalResManager::ioError(const std::string& what) {
    engine::system::trace("ExternalResManager: I/O error (" + what + "); again in " + std::to_string(int(RETRY_MS)) +
                          " ms");
    std::weak_ptr<ExternalResManager> weak = weak_from_this();
    retry_ = engine::system::SystemServices::current().timers().start(RETRY_MS, [weak] {
        if (auto me = weak.lock()) me->onRetry();
    });
}

void ExternalResManager::onRetry() {
    // Step 1 means no reply has arrived yet, so the reply is asked for again; otherwise resURL_ is
    // already stored and only the package is fetched.
    if (loadStep_ == 1) requestInfo();
    else loadPackage();
}

// Starts no timer, so the chain stops here. resReady_ stays false, and askFor goes on showing the
// monitor instead of the gate.
void ExternalResManager::parseError(const std::string& what) {
    engine::system::trace("parse error: " + what);
}

void ExternalResManager::askFor(const char* action) {
    // Stored before the readiness test, because onPackage reads it to open the gate once the
    // package is in.
    waitAction_ = action;
    if (!resReady_) {
        if (monitor_) monitor_->show();
        return;
    }
    showGate(action);
}

void ExternalResManager::showParentCenter() { askFor(PARENT_CENTER); }
void ExternalResManager::showMoreApps() { askFor(GAME_CENTER); }

void ExternalResManager::showGate(const std::string& action) {
    // The action travels as the gate's parameter and comes back in onGatePassed, which needs no
    // stored state to choose the page.
    ParentCheck::getInstance()->show(&ExternalResManager::onGatePassed, shared_from_this(), {action});
}

void ExternalResManager::onGatePassed(const std::vector<std::string>& params) {
    // Only PARENT_CENTER opens the parent center; any other action, or an empty list, opens the
    // game center.
    if (!params.empty() && params.front() == PARENT_CENTER) ParentCenter::getInstance()->show();
    else GameCenter::getInstance()->show();
}

}  // namespace game
