#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/system/HttpTransport.hpp"
#include "engine/system/MainQueue.hpp"
#include "engine/system/Timers.hpp"

namespace engine::system {

class HttpClient;

using HttpDone = std::function<void(const HttpResult& result)>;
using HttpProgress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;

// Handle of one request, kept by the object that made it. Destroying or
// resetting the handle cancels the request: no completion or progress reaches
// its owner afterwards. Move-only; a default handle is idle.
class HttpRequest {
public:
    HttpRequest() = default;
    ~HttpRequest() { cancel(); }
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Safe from inside the request's own callbacks and on an idle handle.
    void cancel();
    // True until the completion has run or the request was cancelled.
    bool pending() const;

    struct Entry;

private:
    friend class HttpClient;
    HttpRequest(std::weak_ptr<Entry> e, std::weak_ptr<void> client) : entry_(std::move(e)), client_(std::move(client)) {}
    std::weak_ptr<Entry> entry_;
    std::weak_ptr<void> client_;
};

// GET requests whose outcomes arrive between frames. Every completion and
// progress report is posted to the main queue, never called inside get() or
// inside the transfer; the frame loop calls update() each frame (before
// MainQueue::drain) to move transfers on. A non-2xx reply is an error outcome
// (Status); the completion runs exactly once per request unless cancelled.
// URLs must be http or https with a host; anything else sends nothing and
// reports InvalidRequest on the next drain.
class HttpClient {
public:
    // `timers` and `queue` must outlive the client.
    HttpClient(Timers& timers, MainQueue& queue, std::shared_ptr<HttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `timeoutMs`: time limit in engine milliseconds from the call, 0 for none.
    // When it passes first, the transfer is dropped, the completion reports
    // Timeout and a reply arriving later is ignored. `progress` receives
    // (bytes loaded, announced total or 0) between frames, for downloads.
    // `maxBodyBytes` (0: none) caps the body as decoded: once more has
    // arrived the transfer is dropped and the completion reports TooLarge.
    [[nodiscard]] HttpRequest get(const std::string& url, double timeoutMs, HttpDone done, HttpProgress progress = {},
                                  std::uint64_t maxBodyBytes = 0);
    void update();
    // Blocks up to maxMs of wall time for transfer activity (headless runs, tests).
    void wait(int maxMs);
    HttpTransport& transport() { return *transport_; }
    // Requests started and not yet completed or cancelled.
    std::size_t pending() const;

private:
    friend class HttpRequest;
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<HttpTransport> transport_;
};

}  // namespace engine::system
