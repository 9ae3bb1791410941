#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/system/HttpClient.hpp"
#include "game/support/BoundCallback.hpp"

namespace game {

// The start-up configuration request. init sends one GET to the configuration
// server and later calls its call-back exactly once, with the reply's JSON
// object, or with null when there is none: an I/O or security error, a reply
// of a status outside 200..299, a reply that is not a JSON object, a reply
// over MAX_REPLY_BYTES once decoded, no reply within TIME_LIMIT_MS of engine
// time, or no server set. The call-back never runs
// inside init; an outcome after the first is ignored.
//
// The server is the app descriptor's setting "gdtConfigHost": a host (with an
// optional port), reached over HTTPS, or a whole "scheme://host" origin. It is
// empty by default, so no request leaves the machine unless a build sets it.
class GDTConfig : public std::enable_shared_from_this<GDTConfig> {
public:
    // A call-back with the configuration object (or null) bound to a receiver
    // that is held weakly: a receiver that is gone is not called.
    using Callback = BoundCallback<const nlohmann::json&>;

    static constexpr const char* HOST_SETTING = "gdtConfigHost";
    static constexpr const char* PATH = "/getConfig.php";
    // Engine milliseconds from sending to giving up.
    static constexpr double TIME_LIMIT_MS = 10000;
    // The largest reply taken, in bytes as decoded (a configuration is a small
    // object); a longer one is dropped as it arrives and counts as none.
    static constexpr std::uint64_t MAX_REPLY_BYTES = 64 * 1024;

    static std::shared_ptr<GDTConfig> getInstance();
    // Drops the instance and every request in flight (their call-backs never run).
    static void resetForTests();

    // Sends the request; returns at once. With `test` the query carries the
    // server's test flag. Each call gets its own request and its own one call-back.
    void init(Callback callback, bool test = false);
    template <class R, class T>
        requires std::derived_from<T, R>
    void init(void (R::*method)(const nlohmann::json&), const std::shared_ptr<T>& receiver, bool test = false) {
        init(Callback(method, receiver), test);
    }
    template <class T, class F>
        requires std::invocable<F&, T&, const nlohmann::json&>
    void init(const std::shared_ptr<T>& receiver, F fn, bool test = false) {
        init(Callback(receiver, std::move(fn)), test);
    }

    // The request address: the server's origin, PATH, then the query
    // "id=<appId>&_r=<random>" and "&test=true" when `test`; values are
    // percent-encoded. Empty when `host` is empty.
    static std::string requestUrl(std::string_view host, std::string_view appId, double random, bool test);
    // What a request's outcome delivers: the reply's JSON object, or null.
    static nlohmann::json configFrom(const engine::system::HttpResult& result);

    // Requests sent and not yet answered.
    std::size_t pending() const { return pending_.size(); }

    GDTConfig(const GDTConfig&) = delete;
    GDTConfig& operator=(const GDTConfig&) = delete;
    ~GDTConfig();

private:
    GDTConfig();

    struct Pending {
        Callback callback;
        engine::system::HttpRequest request;
    };
    std::list<Pending> pending_;
};

}  // namespace game
