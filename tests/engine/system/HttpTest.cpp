/*
 * Exercises the HTTP client over two transports: real curl transfers against a local server, and a
 * scripted one whose replies and progress the test supplies by request index. Both fixtures share
 * a manual clock, a timer set and a main queue, and a test moves them on one frame at a time.
 * Results travel from the transport through the client to the queue, and callbacks run when it is
 * drained, not inside get(). The returned handle owns the request, so dropping it or cancelling it
 * silences the callbacks. Time limits follow the manual clock, while waits on real sockets are
 * bounded by real time.
 */
#include "engine/system/HttpClient.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/system/CurlHttpTransport.hpp"
#include "engine/system/ScriptedHttpTransport.hpp"
#include "engine/system/Url.hpp"
#include "tests/support/LocalHttpServer.hpp"

using namespace engine::system;
using lt_test::LocalServer;
using lt_test::closedPort;
using nlohmann::json;

namespace {

// A client over the transport `Transport` on a manual clock.
template <class Transport>
class ClientOver : public ::testing::Test {
protected:
    // Moves only when a test advances it, so a time limit cannot expire by accident during a slow
    // run.
    ManualClock clock;
    MainQueue queue;
    // Built from the clock and the queue, and the client in turn from the timers, queue and
    // transport, so the order of these members matters.
    Timers timers{clock, queue};
    // Shared with the client so that a test can also look at active transfers or script replies.
    std::shared_ptr<Transport> wire = std::make_shared<Transport>();
    HttpClient http{timers, queue, wire};

    // One frame of the loop: transfers, timers, then the queue.
    void frame() {
        // Transfers go before timers, so a reply that arrives in the same frame as its time limit
        // wins. The drain comes last so that callbacks for both run within this frame.
        http.update();
        timers.update();
        queue.drain();
    }
};

// The curl transport against a local server.
class HttpTest : public ClientOver<CurlHttpTransport> {
protected:
    LocalServer server;

    // Runs frames, waiting on the sockets in between, until `done` holds.
    template <class Pred>
    bool runUntil(Pred done) {
        // Uses real time because the manual clock stands still in this loop. A stuck transfer then
        // ends as a failed assertion instead of a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            http.wait(20);
            frame();
        }
        return true;
    }
};

// The scripted transport: replies, progress and time limits come exactly when
// the test says.
using HttpClientScripted = ClientOver<ScriptedHttpTransport>;
using HttpClientRefusal = HttpClientScripted;

}  // namespace

TEST_F(HttpTest, JsonReplyArrivesBetweenFramesWithTheQueryDecodedByTheServer) {
    std::string seenId;
    server.routes().Get("/getConfig.php", [&](const httplib::Request& req, httplib::Response& res) {
        seenId = req.get_param_value("id");
        res.set_content(R"({"limits": 3, "appId": "a1"})", "application/json");
    });
    server.start();

    std::optional<HttpResult> got;
    int calls = 0;
    // The ampersand, equals sign, space and non-ASCII character would break the query if sent raw:
    // the server would see "&x=1" as a separate parameter and a shorter id.
    const std::string id = "com.brisvane.apps.lumotavern&x=1 中";
    auto req = http.get(server.url("/getConfig.php?id=" + percentEncode(id) + "&_r=0.25"), 10000,
                        [&](const HttpResult& r) {
                            ++calls;
                            got = r;
                        });
    EXPECT_TRUE(req.pending());
    EXPECT_EQ(calls, 0) << "never inside get()";
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    EXPECT_EQ(got->outcome, HttpOutcome::Ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(json::parse(got->body), json({{"limits", 3}, {"appId", "a1"}}));
    EXPECT_EQ(seenId, id);
    EXPECT_FALSE(req.pending());

    // The time limit that was set passes later: nothing more arrives.
    clock.advance(20000);
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, NotFoundIsAnErrorOutcomeWithStatusAndBody) {
    server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server.start();
    std::optional<HttpResult> got;
    // With a limit of 0 the request must not time out on the first frame, even though frames keep
    // running the timers.
    auto req = http.get(server.url("/missing"), 0, [&](const HttpResult& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    // The transfer itself worked, so the outcome is Status rather than Network, and the body stays
    // available to the caller.
    EXPECT_EQ(got->outcome, HttpOutcome::Status);
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->status, 404);
    EXPECT_EQ(got->body, "no such page");
    EXPECT_NE(got->error.find("404"), std::string::npos);
}

TEST_F(HttpTest, RefusedConnectionIsANetworkError) {
    std::optional<HttpResult> got;
    auto req = http.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/getConfig.php", 10000,
                        [&](const HttpResult& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, HttpOutcome::Network);
    // No response came back, so there is no status to report and it stays 0.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpTest, TimeLimitFiresOnTheEngineClockAndALateReplyIsIgnored) {
    // Set on the server's thread and read on the test's thread, hence atomic.
    std::atomic<bool> entered{false};
    std::atomic<bool> answered{false};
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        entered = true;
        server.gate.wait();
        res.set_content(R"({"late": true})", "application/json");
        answered = true;
    });
    server.start();

    std::vector<HttpResult> got;
    auto req = http.get(server.url("/slow"), 10000, [&](const HttpResult& r) { got.push_back(r); });
    // Waits until the server holds the request, so the limit hits a transfer that is truly under
    // way.
    ASSERT_TRUE(runUntil([&] { return entered.load(); }));

    // Checks both sides of the edge: at 9999 nothing has happened, and one more step reaches 10000
    // and fires.
    clock.advance(9999);
    frame();
    EXPECT_TRUE(got.empty()) << "not before the limit";
    clock.advance(1);
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].outcome, HttpOutcome::Timeout);
    EXPECT_EQ(wire->active(), 0u) << "the transfer is dropped at the limit";

    // Opened only after the timeout was reported, which guarantees that the reply is late.
    server.gate.open();
    // The server writes its reply; frames go on and nothing reaches the caller.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answered && std::chrono::steady_clock::now() < end) {
        frame();
        std::this_thread::yield();
    }
    EXPECT_TRUE(answered.load());
    // The flag is set inside the handler, before the server sends the response, so a few more
    // frames give the late bytes a chance to arrive.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(HttpTest, DownloadReportsProgressBetweenFramesUpToTheTotal) {
    const std::size_t size = 256 * 1024;
    // The server thread may still be inside its last send when the client has
    // the whole body, so the provider shares ownership of the bytes it sends.
    auto bytes = std::make_shared<std::string>(size, '\0');
    // The multiplier is odd, so the low byte runs through all 256 values before repeating, and
    // lost or shifted bytes show up in the comparison.
    for (std::size_t i = 0; i < size; ++i) (*bytes)[i] = static_cast<char>((i * 7919) & 0xFF);
    const std::string payload = *bytes;
    auto* gate = &server.gate;
    server.routes().Get("/package.bin", [bytes, gate, size](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(size, "application/octet-stream",
                                 [bytes, gate, size](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // The second half waits until the test has seen the first.
                                     if (offset >= size / 2) gate->wait();
                                     // Sends exactly one half per call: 131072 bytes at offset 0,
                                     // then 262144 - 131072 = 131072 at the midpoint. The gate can
                                     // therefore hold back the second half as a whole.
                                     const std::size_t n = offset < size / 2 ? size / 2 - offset : size - offset;
                                     sink.write(bytes->data() + offset, n);
                                     return true;
                                 });
    });
    server.start();

    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    std::optional<HttpResult> got;
    auto req = http.get(
        server.url("/package.bin"), 0, [&](const HttpResult& r) { got = r; },
        [&](std::uint64_t loaded, std::uint64_t total) { progress.emplace_back(loaded, total); });

    ASSERT_TRUE(runUntil([&] { return !progress.empty() && progress.back().first >= size / 2; }));
    // Exact equality is possible because the server cannot pass the midpoint until the gate opens.
    EXPECT_EQ(progress.back().first, size / 2);
    EXPECT_EQ(progress.back().second, size);
    EXPECT_FALSE(got.has_value());
    server.gate.open();
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));

    ASSERT_EQ(got->outcome, HttpOutcome::Ok);
    EXPECT_EQ(got->body, payload);
    EXPECT_EQ(progress.back().first, size);
    EXPECT_EQ(progress.back().second, size);
    // Repeated values are allowed, but progress must not go backwards.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1].first, progress[i].first);
}

TEST_F(HttpTest, TheBodyLimitCountsDecodedBytesAndDropsAGzipBombEarly) {
    // 64 MiB of zeros in about 64 KB of gzip, and bodies at and under a limit.
    struct Case {
        const char* path;
        std::size_t decoded;
        std::uint64_t limit;
        HttpOutcome outcome;
    };
    // The limits are in bytes: 64u << 10 is 65536. The first body decodes to 67108864 bytes and
    // fails, the second is exactly 65536 and passes, and a limit of 0 lets the third through at
    // 1048576.
    const Case cases[] = {{"/bomb", 64u << 20, 64u << 10, HttpOutcome::TooLarge},
                          {"/atLimit", 64u << 10, 64u << 10, HttpOutcome::Ok},
                          {"/noLimit", 1u << 20, 0, HttpOutcome::Ok}};
    for (const Case& c : cases) {
        auto gz = std::make_shared<std::string>(lt_test::gzipOf("", c.decoded));
        // Makes sure the bodies really are strongly compressed. For the second case the bound is
        // 65536 / 100 + 1024 = 1679 bytes.
        ASSERT_LT(gz->size(), c.decoded / 100 + 1024) << c.path;
        // The handler keeps its own share of the compressed bytes, because the local pointer goes
        // away at the end of each loop pass.
        server.routes().Get(c.path, [gz](const httplib::Request&, httplib::Response& res) { lt_test::setGzipped(res, *gz); });
    }
    server.start();
    for (const Case& c : cases) {
        std::optional<HttpResult> got;
        auto req = http.get(server.url(c.path), 0, [&](const HttpResult& r) { got = r; }, {}, c.limit);
        ASSERT_TRUE(runUntil([&] { return got.has_value(); })) << c.path;
        EXPECT_EQ(got->outcome, c.outcome) << c.path << ": " << got->error;
        if (c.outcome == HttpOutcome::TooLarge) {
            // The part decoded before the limit is not handed out.
            EXPECT_TRUE(got->body.empty());
            EXPECT_EQ(got->error, "the body passed the limit of 65536 bytes");
            EXPECT_STREQ(toString(got->outcome), "too large");
        } else {
            EXPECT_EQ(got->body, std::string(c.decoded, '\0')) << c.path;
        }
    }
    EXPECT_EQ(wire->active(), 0u);
}

TEST_F(HttpClientScripted, TheScriptedWireKeepsTheBodyLimitToo) {
    std::vector<HttpResult> got;
    auto a = http.get("https://config.test/a", 0, [&](const HttpResult& r) { got.push_back(r); }, {}, 4);
    auto b = http.get("https://config.test/b", 0, [&](const HttpResult& r) { got.push_back(r); }, {}, 4);
    // The first argument is the position of the request in the order of the get() calls. Five
    // bytes pass the limit of 4, while the four bytes of the next reply just fit.
    wire->reply(0, 200, "12345");
    wire->reply(1, 200, "1234");
    frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].outcome, HttpOutcome::TooLarge);
    EXPECT_TRUE(got[0].body.empty());
    EXPECT_EQ(got[1].outcome, HttpOutcome::Ok);
    EXPECT_EQ(got[1].body, "1234");
}

TEST_F(HttpTest, DroppingTheHandleCancelsTheTransferAndItsCompletion) {
    std::atomic<bool> entered{false};
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        entered = true;
        server.gate.wait();
        res.set_content("late", "text/plain");
    });
    server.start();
    int calls = 0;
    {
        // The handle lives only in this inner block; leaving it is what cancels the transfer, once
        // the server is known to hold the request.
        auto req = http.get(server.url("/slow"), 10000, [&](const HttpResult&) { ++calls; });
        ASSERT_TRUE(runUntil([&] { return entered.load(); }));
    }
    EXPECT_EQ(wire->active(), 0u);
    EXPECT_EQ(http.pending(), 0u);
    // Passes the time limit as well, so a timer left behind by the dropped request would be caught
    // along with a late reply.
    clock.advance(20000);
    server.gate.open();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, HttpsRefusesAServerWhoseCertificateIsNotTrusted) {
    // A self-signed certificate for 127.0.0.1, made for this test only.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now on for 3600 seconds, so the dates give no reason for refusal.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name and the certificate is signed with its own key, so no
    // trusted authority stands behind it.
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    LocalServer tls(std::make_unique<httplib::SSLServer>(cert, key));
    // OpenSSL objects are reference counted; this gives up only the test's own reference, and the
    // server keeps using its own.
    X509_free(cert);
    EVP_PKEY_free(key);
    bool served = false;
    tls.routes().Get("/getConfig.php", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("{}", "application/json");
    });
    tls.start();

    std::optional<HttpResult> got;
    auto req = http.get(tls.url("/getConfig.php", "https"), 10000, [&](const HttpResult& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, HttpOutcome::Security) << got->error;
    // The handler never ran, so the client gave up during the handshake, before its request was
    // answered.
    EXPECT_FALSE(served);
}

// Requests that must send nothing: each reports InvalidRequest on the next drain.
TEST_F(HttpClientRefusal, UrlsWithoutAHostOrOfAnotherSchemeSendNothingAndFailOnTheNextFrame) {
    // Covers a missing host, other schemes, no scheme at all, a raw space, and a line break that
    // would otherwise end the request line and start a header.
    for (const std::string url : {"", "https:///getConfig.php", "https://", "file:///etc/passwd", "ftp://host/x",
                                  "getConfig.php", "https://host/a b", "https://host/\r\nX-Injected: 1"}) {
        std::optional<HttpResult> got;
        auto req = http.get(url, 10000, [&](const HttpResult& r) { got = r; });
        EXPECT_FALSE(got.has_value()) << url;
        // Draining the queue is enough, without an update of the client, because the refusal never
        // involves the transport.
        queue.drain();
        ASSERT_TRUE(got.has_value()) << url;
        EXPECT_EQ(got->outcome, HttpOutcome::InvalidRequest) << url;
        EXPECT_FALSE(got->error.empty());
    }
    EXPECT_TRUE(wire->requests().empty());
}

TEST_F(HttpClientScripted, OnlyTheFirstOutcomeCountsAndAReplyAfterTheLimitIsIgnored) {

    std::vector<HttpResult> got;
    auto req = http.get("https://config.test/getConfig.php?id=a", 10000,
                        [&](const HttpResult& r) { got.push_back(r); });
    ASSERT_EQ(wire->requests().size(), 1u);
    EXPECT_EQ(wire->requests()[0].url, "https://config.test/getConfig.php?id=a");
    clock.advance(10000);
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].outcome, HttpOutcome::Timeout);
    EXPECT_TRUE(wire->requests()[0].cancelled);
    // The request at index 0 is already cancelled, so this reply must not produce a second result.
    wire->reply(0, 200, "{}");
    frame();
    EXPECT_EQ(got.size(), 1u);

    // A reply and the limit in the same frame: the reply came first and wins.
    got.clear();
    auto second = http.get("https://config.test/b", 500, [&](const HttpResult& r) { got.push_back(r); });
    wire->reply(1, 503, "busy");
    clock.advance(500);
    frame();
    // A second frame gives the expired limit another chance to report; the count below must still
    // be 1.
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].outcome, HttpOutcome::Status);
    EXPECT_EQ(got[0].status, 503);
}

TEST_F(HttpClientScripted, ACallbackMayCancelOrReplaceItsOwnRequest) {
    // Sets a standing answer for addresses that begin with this prefix. The request to other.test
    // is not covered and is scripted by index instead.
    wire->replyTo("https://res.test/", 200, "ok");

    HttpRequest req;
    int progressCalls = 0, doneCalls = 0;
    // The progress callback uses req by reference, which works because no callback runs before
    // get() has returned and the handle is assigned.
    req = http.get(
        "https://other.test/pkg", 0, [&](const HttpResult&) { ++doneCalls; },
        [&](std::uint64_t, std::uint64_t) {
            ++progressCalls;
            req.cancel();  // from inside its own progress report
        });
    wire->progress(0, 10, 100);
    // Scripted before the update, so progress and completion are both on their way when the first
    // callback cancels. The completion must still be dropped.
    wire->reply(0, 200, "done");
    http.update();
    queue.drain();
    EXPECT_EQ(progressCalls, 1);
    EXPECT_EQ(doneCalls, 0);

    // A completion that starts the next attempt in the same handle (a retry).
    std::vector<std::string> bodies;
    // A named std::function, because the callback has to pass itself on to the next attempt.
    std::function<void(const HttpResult&)> onDone = [&](const HttpResult& r) {
        bodies.push_back(r.body);
        // Assigning here replaces the handle of the request whose completion is still running. It
        // starts again after the first and second bodies and stops at the third.
        if (bodies.size() < 3) req = http.get("https://res.test/again", 0, onDone);
    };
    req = http.get("https://res.test/first", 0, onDone);
    // Three rounds serve the three attempts, and the fourth shows that no further one was started.
    for (int i = 0; i < 4; ++i) {
        http.update();
        queue.drain();
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"ok", "ok", "ok"}));
}

TEST(PercentEncode, KeepsUnreservedAndEncodesEverythingElseByteByByte) {
    EXPECT_EQ(percentEncode("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(percentEncode("a b&c=d/e?"), "a%20b%26c%3Dd%2Fe%3F");
    // One character, but three UTF-8 bytes, each encoded separately.
    EXPECT_EQ(percentEncode("中"), "%E4%B8%AD");
    // The explicit length keeps the leading zero byte, at which a plain C string would end. The
    // 0xFF byte checks that a negative char is not widened into extra digits.
    EXPECT_EQ(percentEncode(std::string("\0\xff", 2)), "%00%FF");
    // The port stays part of the host.
    EXPECT_EQ(urlHost("https://127.0.0.1:8080/getConfig.php?x"), "127.0.0.1:8080");
    EXPECT_EQ(urlHost("https:///getConfig.php"), "");
    EXPECT_EQ(urlScheme("ITMS-APPS://x"), "itms-apps");
    // A scheme must begin with a letter, so this has none, while the one above is only
    // lower-cased.
    EXPECT_EQ(urlScheme("1http://x"), "");
}
