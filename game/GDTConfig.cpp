/*
 * Keeps one list entry for each request in flight: init adds it, and the completion takes the
 * call-back out, erases the entry and only then calls. Dropping the instance drops the list too,
 * and the completion's weak pointer then finds nobody to deliver to. Building the address and
 * judging the reply are static functions without state, so they need neither an instance nor a
 * network.
 */
#include "game/GDTConfig.hpp"

#include <charconv>
#include <string>

#include "engine/system/Random.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/system/Url.hpp"

namespace game {

namespace {

std::shared_ptr<GDTConfig>& slot() {
    static std::shared_ptr<GDTConfig> instance;
    return instance;
}

// Shortest decimal text of a number in [0, 1), without an exponent.
std::string decimal(double v) {
    // A tiny draw such as 1e-70 needs more than 64 characters in fixed notation; to_chars then
    // reports an error and the text becomes "0".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

}  // namespace

std::shared_ptr<GDTConfig> GDTConfig::getInstance() {
    auto& s = slot();
    // The constructor is private, so make_shared cannot be used; ownership by a shared_ptr is what
    // makes weak_from_this work in init.
    if (!s) s = std::shared_ptr<GDTConfig>(new GDTConfig());
    return s;
}

void GDTConfig::resetForTests() { slot().reset(); }

GDTConfig::GDTConfig() = default;
GDTConfig::~GDTConfig() = default;

void GDTConfig::init(Callback callback, bool test) {
    auto& sys = engine::system::SystemServices::current();
    const auto& descriptor = sys.descriptor();
    const std::string url =
        requestUrl(descriptor.settingText(HOST_SETTING), descriptor.id, engine::system::Random::global().next(), test);
    if (url.empty()) engine::system::trace(std::string("GDTConfig: no configuration server set (") + HOST_SETTING + ")");

    // The entry goes in before the request is sent because the completion finds it by iterator.
    // List iterators stay valid while other requests come and go.
    auto entry = pending_.insert(pending_.end(), Pending{std::move(callback), {}});
    std::weak_ptr<GDTConfig> self = weak_from_this();
    // The client runs the completion once, between frames, and drops the
    // transfer at the time limit, so a late reply never arrives here.
    entry->request = sys.http().get(
        url, TIME_LIMIT_MS,
        [self, entry](const engine::system::HttpResult& r) {
            // This check must come before any use of `entry`, whose list dies with the instance.
            auto me = self.lock();
            if (!me) return;
            // Erasing destroys the entry, so the call-back is moved out first. It runs last and
            // may call init again; pending() no longer counts this request by then.
            Callback cb = std::move(entry->callback);
            me->pending_.erase(entry);
            cb(configFrom(r));
        },
        {}, MAX_REPLY_BYTES);
}

std::string GDTConfig::requestUrl(std::string_view host, std::string_view appId, double random, bool test) {
    if (host.empty()) return {};
    // Trailing slashes are cut below because PATH brings its own leading one.
    std::string url = host.find("://") == std::string_view::npos ? "https://" + std::string(host) : std::string(host);
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += PATH;
    url += "?id=" + engine::system::percentEncode(appId);
    url += "&_r=" + engine::system::percentEncode(decimal(random));
    if (test) url += "&test=true";
    return url;
}

nlohmann::json GDTConfig::configFrom(const engine::system::HttpResult& result) {
    if (!result.ok()) {
        engine::system::trace(std::string("GDTConfig: no configuration (") + engine::system::toString(result.outcome) +
                              (result.error.empty() ? "" : ": " + result.error) + ")");
        return nullptr;
    }
    // With exceptions off, bad syntax gives a discarded value, which also fails the object test
    // below.
    nlohmann::json parsed = nlohmann::json::parse(result.body.begin(), result.body.end(), nullptr, false);
    if (!parsed.is_object()) {
        engine::system::trace(parsed.is_discarded() ? "GDTConfig: the reply is not JSON"
                                                    : "GDTConfig: the reply is not a JSON object");
        return nullptr;
    }
    return parsed;
}

}  // namespace game
