/*
 * Adds request handles, time limits and main-queue delivery to an HTTP transport. A URL that
 * passes the checks is started, recorded as active and, if asked, timed; a refused one only has
 * its result posted. Reply, timeout and cancellation all meet in one shared entry, whose flags
 * make the later ones do nothing. Callbacks hold the client's state weakly, so destroying the
 * client also silences results still in the queue.
 */
#include "engine/system/HttpClient.hpp"

#include "engine/system/Url.hpp"

namespace engine::system {

const char* toString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Ok: return "ok";
        case HttpOutcome::Status: return "status";
        case HttpOutcome::Network: return "network";
        case HttpOutcome::Security: return "security";
        case HttpOutcome::Timeout: return "timeout";
        case HttpOutcome::InvalidRequest: return "invalid request";
        case HttpOutcome::TooLarge: return "too large";
    }
    return "unknown";
}

// The two flags cover different spans: inFlight lasts while the transport works, live until the
// result is delivered or the request is cancelled. Between a reply and its delivery live is true
// and inFlight false, so a cancel can still hold the result back.
struct HttpRequest::Entry {
    HttpDone done;
    HttpProgress progress;
    bool live = true;
    std::uint64_t transferId = 0;
    bool inFlight = false;
    OneShotTimer timer;
};

// The part of the client that callbacks and handles reach through weak pointers. The active map
// keeps running entries alive, as the caller's handle does not own its entry.
struct HttpClient::State {
    State(Timers& t, MainQueue& q, std::shared_ptr<HttpTransport> tr) : timers(t), queue(q), transport(std::move(tr)) {}
    Timers& timers;
    MainQueue& queue;
    std::shared_ptr<HttpTransport> transport;
    std::map<std::uint64_t, std::shared_ptr<HttpRequest::Entry>> active;

    // The caller must hold its own shared_ptr to the entry: the erase may release the map's last
    // reference, and e is still read after it.
    void drop(HttpRequest::Entry& e) {
        if (!e.inFlight) return;
        e.inFlight = false;
        active.erase(e.transferId);
        transport->cancel(e.transferId);
    }
};

namespace {

using Entry = HttpRequest::Entry;

// Runs the completion once; the callback may cancel or drop its own handle.
void deliver(Entry& e, const HttpResult& result) {
    if (!e.live) return;
    // Cleared before the callback runs, so a second delivery stops at the test above.
    e.live = false;
    auto done = std::move(e.done);
    e.done = nullptr;
    e.progress = nullptr;
    e.timer.cancel();
    if (done) done(result);
}

// Checks what get() will send; an empty string means the URL is fine.
std::string refuseReason(const std::string& url) {
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") return "not an http or https URL: \"" + url + "\"";
    if (url.compare(scheme.size(), 3, "://") != 0) return "malformed URL: \"" + url + "\"";
    if (urlHost(url).empty()) return "no host in \"" + url + "\"";
    if (hasControlOrSpace(url)) return "URL holds a blank or control character";
    return {};
}

}  // namespace

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // Assigning over a handle withdraws the request it stood for.
        cancel();
        entry_ = std::move(other.entry_);
        client_ = std::move(other.client_);
    }
    return *this;
}

void HttpRequest::cancel() {
    if (auto e = entry_.lock()) {
        e->live = false;
        e->done = nullptr;
        e->progress = nullptr;
        e->timer.cancel();
        // client_ is a weak_ptr to void, so this cast must name the very type that get() stored,
        // HttpClient::State.
        if (auto s = std::static_pointer_cast<HttpClient::State>(client_.lock())) s->drop(*e);
    }
    entry_.reset();
    client_.reset();
}

bool HttpRequest::pending() const {
    auto e = entry_.lock();
    return e && e->live;
}

HttpClient::HttpClient(Timers& timers, MainQueue& queue, std::shared_ptr<HttpTransport> transport)
    : state_(std::make_shared<State>(timers, queue, transport)), transport_(std::move(transport)) {}

// Requests still running end here without their completion being called.
HttpClient::~HttpClient() {
    auto active = std::move(state_->active);
    for (auto& [id, e] : active) {
        e->live = false;
        transport_->cancel(id);
    }
}

HttpRequest HttpClient::get(const std::string& url, double timeoutMs, HttpDone done, HttpProgress progress,
                            std::uint64_t maxBodyBytes) {
    auto e = std::make_shared<Entry>();
    e->done = std::move(done);
    e->progress = std::move(progress);
    std::weak_ptr<State> ws = state_;
    std::weak_ptr<Entry> we = e;
    HttpRequest handle(we, std::weak_ptr<void>(state_));

    if (std::string why = refuseReason(url); !why.empty()) {
        HttpResult r;
        r.outcome = HttpOutcome::InvalidRequest;
        r.error = why;
        // The closure owns the entry, since a refused request never enters the active map and the
        // handle is only weak.
        state_->queue.post([ws, e, r] {
            if (ws.lock()) deliver(*e, r);
        });
        return handle;
    }

    HttpTransferEvents events;
    events.maxBodyBytes = maxBodyBytes;
    events.progress = [ws, we](std::uint64_t loaded, std::uint64_t total) {
        auto s = ws.lock();
        if (!s) return;
        s->queue.post([ws, we, loaded, total] {
            auto e = we.lock();
            // Checked again because a cancel or a completion may have come between posting and
            // running.
            if (!ws.lock() || !e || !e->live || !e->progress) return;
            auto progress = e->progress;  // the callback may cancel its own request
            progress(loaded, total);
        });
    };
    events.finished = [ws, we](HttpResult r) {
        auto s = ws.lock();
        auto e = we.lock();
        if (!s || !e || !e->live || !e->inFlight) return;
        e->inFlight = false;
        s->active.erase(e->transferId);
        // Stopped when the reply arrives and not at delivery, so time spent in the queue cannot
        // turn a finished request into a timeout.
        e->timer.cancel();
        // The transport's Ok covers any status: 204 stays Ok, while 404 becomes Status and keeps
        // its body.
        if (r.outcome == HttpOutcome::Ok && (r.status < 200 || r.status > 299)) {
            r.outcome = HttpOutcome::Status;
            r.error = "HTTP status " + std::to_string(r.status);
        }
        // Holds the entry strongly, because the erase above took it out of the active map.
        s->queue.post([ws, e, r = std::move(r)] {
            if (ws.lock()) deliver(*e, r);
        });
    };
    // The transport must not report completion from inside start(): the id and inFlight are set
    // only afterwards, and the finished handler ignores an entry that is not in flight.
    e->transferId = transport_->start(url, std::move(events));
    e->inFlight = true;
    state_->active[e->transferId] = e;

    // Zero or a negative limit means no time limit at all.
    if (timeoutMs > 0) {
        const double limit = timeoutMs;
        // The notice itself runs from the main queue, so it completes in place.
        e->timer = state_->timers.start(limit, [ws, we, limit] {
            auto s = ws.lock();
            auto e = we.lock();
            if (!s || !e || !e->live) return;
            // The transfer is stopped before the callback runs, so pending() no longer counts it
            // there.
            s->drop(*e);
            HttpResult r;
            r.outcome = HttpOutcome::Timeout;
            r.error = "no reply within " + std::to_string(static_cast<long long>(limit)) + " ms";
            deliver(*e, r);
        });
    }
    return handle;
}

void HttpClient::update() { transport_->update(); }

void HttpClient::wait(int maxMs) { transport_->wait(maxMs); }

// Counts running transfers only; refused requests and replies waiting in the queue are not
// included.
std::size_t HttpClient::pending() const { return state_->active.size(); }

}  // namespace engine::system
