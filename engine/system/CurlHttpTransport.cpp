/*
 * Runs HTTP GET transfers side by side on one libcurl multi handle. Starting a transfer configures
 * an easy handle and files its state under a new id. Each update lets curl move data, collects
 * progress and completion reports, and calls them only after its loops are done. The owner must
 * keep calling update, since neither data nor reports move without it.
 */
#include "engine/system/CurlHttpTransport.hpp"

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace engine::system {

// curl keeps raw pointers to this object and to its error buffer, so it must stay at one address
// for as long as the easy handle is in use.
struct CurlHttpTransport::Transfer {
    CURL* easy = nullptr;
    HttpTransferEvents events;
    std::string body;
    std::uint64_t maxBody = 0;  // 0: no limit
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};
    std::uint64_t reportedLoaded = 0;
    // Matches curl's own value for an unknown length, so a transfer with no bytes and no known
    // size yet makes no progress report.
    std::int64_t reportedTotal = -1;
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // curl's global set-up has to come before any handle is made; call_once leaves it to the first
    // transport, however many follow.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

// Receives the body as decoded by curl (after gzip and the like), so the
// limit holds for what would be kept in memory, not for what came over the
// wire. Returning short makes curl abort the transfer (CURLE_WRITE_ERROR).
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttpTransport::Transfer*>(user);
    const std::size_t n = size * count;
    // A body may fill the limit exactly: with a limit of 100 and 90 bytes held, a chunk of 10 is
    // kept and one of 11 aborts the transfer.
    if (t->maxBody > 0 && t->body.size() + n > t->maxBody) {
        t->overLimit = true;
        // Swapping with an empty string releases the memory at once, where clear() would usually
        // keep the capacity.
        std::string().swap(t->body);
        return 0;
    }
    t->body.append(data, n);
    return n;
}

bool isSecurityError(CURLcode c) {
    switch (c) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    initCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    for (auto& [id, t] : transfers_) {
        // An easy handle must leave the multi handle before it is cleaned up, and the multi handle
        // itself goes last.
        curl_multi_remove_handle(multiOf(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

std::uint64_t CurlHttpTransport::start(const std::string& url, HttpTransferEvents events) {
    const std::uint64_t id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->maxBody = events.maxBodyBytes;
    t->events = std::move(events);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    const bool https = url.size() >= 6 && curl_strnequal(url.c_str(), "https:", 6);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, since those would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Time limits are the caller's, on the engine clock; this only bounds a
    // connection attempt that would otherwise hang on a dead route.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "lumotavern");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // The id travels inside the pointer value, which is never dereferenced; update() reads it back
    // to get from a curl message to the map entry.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_multi_add_handle(multiOf(multi_), e);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // stay valid.
    transfers_.emplace(id, std::move(t));
    return id;
}

void CurlHttpTransport::cancel(std::uint64_t id) {
    auto it = transfers_.find(id);
    // An id that has already finished or was never given out is ignored.
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multiOf(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

void CurlHttpTransport::update() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);

    // Reports are collected first and sent after the bookkeeping, so a handler
    // may start or cancel transfers.
    std::vector<std::function<void()>> reports;
    for (auto& [id, t] : transfers_) {
        curl_off_t loaded = 0, total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &loaded);
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        auto l = static_cast<std::uint64_t>(loaded < 0 ? 0 : loaded);
        if (l != t->reportedLoaded || total != t->reportedTotal) {
            t->reportedLoaded = l;
            t->reportedTotal = total;
            if (t->events.progress) {
                // Copied because the transfer may be erased further down, before the report runs.
                auto progress = t->events.progress;
                // An unknown length, -1 from curl, is told to the handler as 0.
                auto tot = static_cast<std::uint64_t>(total < 0 ? 0 : total);
                reports.push_back([progress, l, tot] { progress(l, tot); });
            }
        }
    }

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        auto& t = *it->second;
        HttpResult r;
        const CURLcode code = msg->data.result;
        // Tested before curl's code, because the abort from onBody arrives as a write error and
        // would otherwise be reported as a network failure.
        if (t.overLimit) {
            r.outcome = HttpOutcome::TooLarge;
            r.error = "the body passed the limit of " + std::to_string(t.maxBody) + " bytes";
        } else if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            // Ok means only that a whole reply arrived; a 404 lands here too, with its status and
            // body.
            r.outcome = HttpOutcome::Ok;
            r.status = static_cast<int>(status);
            r.body = std::move(t.body);
        } else {
            r.outcome = isSecurityError(code) ? HttpOutcome::Security : HttpOutcome::Network;
            r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        }
        // The result and the callback are taken out before the clean-up, as neither msg nor t may
        // be used after it.
        auto finished = std::move(t.events.finished);
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        transfers_.erase(it);
        if (finished) reports.push_back([finished, r = std::move(r)]() mutable { finished(std::move(r)); });
    }
    // Progress was collected before completions, so a transfer's last progress report precedes its
    // result. Cancelling a transfer from a handler does not withdraw reports already collected for
    // it; receivers have to ignore those themselves.
    for (auto& report : reports) report();
}

void CurlHttpTransport::wait(int maxMs) {
    if (transfers_.empty()) return;
    // Sleeps until a connection has activity or maxMs has passed. It handles no data, so update()
    // must follow.
    curl_multi_poll(multiOf(multi_), nullptr, 0, maxMs, nullptr);
}

}  // namespace engine::system
