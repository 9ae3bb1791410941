#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine::system {

// How a request ended.
enum class HttpOutcome {
    Ok,              // a 2xx reply arrived
    Status,          // a reply arrived with a status outside 200..299
    Network,         // I/O failure: refused, unreachable, reset, bad name
    Security,        // TLS failure: certificate not trusted, wrong host name
    Timeout,         // the caller's time limit passed on the engine clock
    InvalidRequest,  // nothing was sent: empty host, bad URL, scheme not http(s)
    TooLarge,        // the decoded body passed the request's limit; the transfer was dropped
};

const char* toString(HttpOutcome outcome);

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Network;
    // The reply's status when a reply arrived (Ok, Status), else 0.
    int status = 0;
    // The reply's body, byte for byte (text or binary).
    std::string body;
    // Why the request failed; empty for Ok.
    std::string error;

    bool ok() const { return outcome == HttpOutcome::Ok; }
};

// What a transport reports about one transfer, and the one limit it keeps. A
// transport calls these only from inside its own update(), on the engine thread.
struct HttpTransferEvents {
    // The most body bytes the transfer may deliver, counted after any content
    // decoding (gzip, deflate, ...); 0 for no limit. The transport drops the
    // transfer as soon as the decoded body passes it and reports TooLarge, so
    // a small compressed reply cannot inflate to any size in memory.
    std::uint64_t maxBodyBytes = 0;
    // Bytes received so far and the announced total (0 when not announced).
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
    // Called once; a reply of any status is reported as Ok with that status
    // (the client decides what counts as success).
    std::function<void(HttpResult result)> finished;
};

// The wire below HttpClient. The real one is CurlHttpTransport; the harness
// may put ScriptedHttpTransport in its place.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts a GET of an http(s) URL; returns an id unique for this transport.
    virtual std::uint64_t start(const std::string& url, HttpTransferEvents events) = 0;
    // Drops a transfer: none of its events is called afterwards. Unknown ids are ignored.
    virtual void cancel(std::uint64_t id) = 0;
    // Moves transfers on without blocking and reports what happened.
    virtual void update() = 0;
    // Blocks up to maxMs of wall time until a transfer has something to report
    // (for headless runs and tests that wait on a real socket). Returns at once
    // when nothing is in flight.
    virtual void wait(int maxMs) { (void)maxMs; }
    // Transfers started and not yet finished or cancelled.
    virtual std::size_t active() const = 0;
};

}  // namespace engine::system
