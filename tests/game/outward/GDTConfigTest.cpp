/*
 * Fetches the advertising configuration from a local HTTP server and follows it from the request
 * address to the receiver's call-back. The server's handlers run beside the test and leave notes
 * under a mutex or in atomics, while the test alternates between waiting on the sockets and
 * pump(), which delivers the result. A usable reply arrives as a JSON object and any failure
 * tested here as null. The time limit follows the fixture's clock, so a test passes it with
 * clock.advance() instead of waiting.
 */
#include <atomic>
#include <mutex>
#include <ostream>
#include <string>

#include "OutwardFixture.hpp"
#include "tests/support/LocalHttpServer.hpp"

using game::GDTConfig;
using nlohmann::json;

namespace {

// The configuration server's cases, each under its own path prefix; "/hang"
// answers only once the gate is opened.
class ConfigServer {
public:
    ConfigServer() {
        answer("/object", 200, R"({"limits":3,"appId":"gdt-app"})");
        answer("/invalid", 200, "<html>not json</html>");
        answer("/null", 200, "null");
        answer("/array", 200, "[1,2]");
        // The body is a valid configuration, so the null expected for this case can come from the
        // status alone.
        answer("/error", 500, R"({"limits":3})");
        // Valid objects sent gzip-encoded: one inflating to 64 MiB from about
        // 64 KB, one just within the limit once decoded.
        static const std::string bomb = lt_test::gzipOf(R"({"limits":3,"pad":")", 64u << 20, 'x', "\"}");
        // The text around the padding is 19 + 2 = 21 bytes, so MAX_REPLY_BYTES - 22 of padding
        // makes the decoded reply one byte shorter than the limit. Changing the wrapper text means
        // adjusting the 22. Both texts are static because the fixture builds a server for each
        // test, and compressing them once is enough.
        static const std::string small =
            lt_test::gzipOf(R"({"limits":3,"pad":")", GDTConfig::MAX_REPLY_BYTES - 22, 'x', "\"}");
        answerGzipped("/bomb", bomb);
        answerGzipped("/small", small);
        local_.routes().Get("/hang/getConfig.php", [this](const httplib::Request&, httplib::Response& res) {
            // Set before the wait, so a test can tell that the request has arrived and is being
            // held.
            hung = true;
            local_.gate.wait();
            res.set_content(R"({"limits":3})", "application/json");
            // Set while the handler is still running, before the reply has gone out. A test that
            // sees it must keep pumping for a while before it can say the reply was ignored.
            answered = true;
        });
        // Started after the routes are in place, so no request can meet a half-filled table.
        local_.start();
    }

    std::string origin() const { return local_.url(""); }
    void release() { local_.gate.open(); }
    // The query of the latest answered request, as the server decoded it.
    httplib::Params lastParams() {
        // Returns a copy made under the lock, as a handler may be writing the next request's
        // values.
        std::lock_guard l(m_);
        return last_;
    }
    std::string lastTarget() {
        std::lock_guard l(m_);
        return target_;
    }

    // Written by a handler and polled by the test, hence atomic.
    std::atomic<bool> hung{false};
    std::atomic<bool> answered{false};

private:
    void answer(const std::string& prefix, int status, std::string body) {
        // The body is captured by value because the handler outlives this call.
        local_.routes().Get(prefix + "/getConfig.php",
                            [this, status, body](const httplib::Request& req, httplib::Response& res) {
                                {
                                    // The request is noted before the reply is filled in, so once
                                    // a receiver has been called, lastParams() and lastTarget()
                                    // already describe its request. The inner block frees the lock
                                    // before the reply is built.
                                    std::lock_guard l(m_);
                                    last_ = req.params;
                                    target_ = req.target;
                                }
                                res.status = status;
                                res.set_content(body, "application/json");
                            });
    }

    void answerGzipped(const std::string& prefix, std::string gz) {
        local_.routes().Get(prefix + "/getConfig.php", [gz](const httplib::Request&, httplib::Response& res) {
            lt_test::setGzipped(res, gz);
        });
    }

    // Guards last_ and target_.
    std::mutex m_;
    httplib::Params last_;
    std::string target_;
    lt_test::LocalServer local_;  // last: stopped before the state its handlers use goes
};

class OutwardConfig : public OutwardTest {
protected:
    void useHost(const std::string& host) {
        // The setting has to be in place before launch().
        settings[GDTConfig::HOST_SETTING] = host;
        launch();
    }
    // Runs the loop, waiting on the sockets in between (bounded), until pred holds.
    template <class Pred>
    bool runUntil(Pred pred) {
        // The bound turns a reply that never comes into a failed expectation instead of a hang.
        // The predicate is tested once more after the loop, so success in the last round still
        // counts.
        for (int i = 0; i < 500 && !pred(); ++i) {
            sys->http().wait(20);
            pump();
        }
        return pred();
    }

    ConfigServer server;
};

struct ReplyCase {
    const char* name;
    const char* prefix;  // nullptr: a closed port
    // A JSON null stands for each way of failing; the receiver cannot tell them apart.
    json expected;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class OutwardConfigReply : public OutwardConfig, public ::testing::WithParamInterface<ReplyCase> {};

}  // namespace

TEST_P(OutwardConfigReply, CallsBackExactlyOnce) {
    const ReplyCase& c = GetParam();
    // A null prefix points the request at a port nobody listens on, which gives the refused
    // connection.
    useHost(c.prefix ? server.origin() + c.prefix : "http://127.0.0.1:" + std::to_string(lt_test::closedPort()));
    auto receiver = std::make_shared<Counter>();
    GDTConfig::getInstance()->init(&Counter::config, receiver);
    EXPECT_EQ(receiver->calls, 0) << "never inside init";

    ASSERT_TRUE(runUntil([&] { return receiver->calls > 0; }));
    EXPECT_EQ(receiver->last, c.expected);
    // Passes the time limit after the reply has been delivered. A timeout still armed would call
    // the receiver a second time during these pumps.
    clock.advance(GDTConfig::TIME_LIMIT_MS + 1);
    for (int i = 0; i < 3; ++i) pump();
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(GDTConfig::getInstance()->pending(), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, OutwardConfigReply,
                         ::testing::Values(ReplyCase{"Object", "/object", {{"limits", 3}, {"appId", "gdt-app"}}},
                                           ReplyCase{"InvalidText", "/invalid", nullptr},
                                           ReplyCase{"JsonNull", "/null", nullptr},
                                           ReplyCase{"JsonNotObject", "/array", nullptr},
                                           ReplyCase{"Status500", "/error", nullptr},
                                           ReplyCase{"GzipBomb", "/bomb", nullptr},
                                           ReplyCase{"GzipWithinTheLimit", "/small",
                                                     {{"limits", 3}, {"pad", std::string(GDTConfig::MAX_REPLY_BYTES - 22, 'x')}}},
                                           ReplyCase{"Refused", nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OutwardConfig, GivesUpAfterTenSecondsAndIgnoresTheLateReply) {
    useHost(server.origin() + "/hang");
    auto receiver = std::make_shared<Counter>();
    GDTConfig::getInstance()->init(&Counter::config, receiver);
    // Makes sure the request is really being held by the server before the clock moves, so the
    // null below comes from the time limit.
    ASSERT_TRUE(runUntil([&] { return server.hung.load(); }));

    // Tests the exact edge: one millisecond before the limit nothing happens, and at the limit the
    // receiver gets null.
    clock.advance(GDTConfig::TIME_LIMIT_MS - 1);
    pump();
    EXPECT_EQ(receiver->calls, 0);
    clock.advance(1);
    pump();
    ASSERT_EQ(receiver->calls, 1);
    EXPECT_TRUE(receiver->last.is_null());

    server.release();
    runUntil([&] { return server.answered.load(); });
    // These rounds give the released reply time to arrive and be dropped.
    for (int i = 0; i < 5; ++i) {
        sys->http().wait(20);
        pump();
    }
    EXPECT_EQ(receiver->calls, 1) << "the late reply is ignored";
}

TEST_F(OutwardConfig, QueryCarriesTheAppIdEncodedAndACacheBreaker) {
    // Holds a space, an ampersand and an equals sign. Put into the query unencoded, it would add a
    // "test" key of its own.
    appId = "lumo tavern&test=true";
    // The trailing slash must not be doubled: the target checked below starts with
    // "/object/getConfig.php".
    useHost(server.origin() + "/object/");
    auto receiver = std::make_shared<Counter>();
    GDTConfig::getInstance()->init(&Counter::config, receiver);
    ASSERT_TRUE(runUntil([&] { return receiver->calls > 0; }));
    auto params = server.lastParams();
    EXPECT_EQ(params.count("test"), 0u) << "an id cannot add query keys";
    ASSERT_EQ(params.count("id"), 1u);
    EXPECT_EQ(params.find("id")->second, appId);
    ASSERT_EQ(params.count("_r"), 1u);
    // std::stod throws if the value does not start with a number, which fails the test too.
    const double r = std::stod(params.find("_r")->second);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    // With a start position of 0, rfind() returns 0 only if the target begins with this text.
    EXPECT_EQ(server.lastTarget().rfind("/object/getConfig.php?id=lumo%20tavern%26test%3Dtrue&_r=", 0), 0u)
        << server.lastTarget();

    GDTConfig::getInstance()->init(&Counter::config, receiver, /*test=*/true);
    // The same receiver is used again and its count goes on, so the second reply is the one that
    // takes it past 1.
    ASSERT_TRUE(runUntil([&] { return receiver->calls > 1; }));
    EXPECT_EQ(server.lastParams().find("test")->second, "true");
    EXPECT_TRUE(server.lastTarget().ends_with("&test=true"));
}

TEST_F(OutwardConfig, RequestUrlForms) {
    // Without a host there is no address at all, and the caller gets an empty string.
    EXPECT_EQ(GDTConfig::requestUrl("", "a", 0.5, false), "");
    // A bare host, with or without a port, gets https in front, while a host that names its scheme
    // keeps it.
    EXPECT_EQ(GDTConfig::requestUrl("cfg.example.org", "com.x", 0.25, false),
              "https://cfg.example.org/getConfig.php?id=com.x&_r=0.25");
    EXPECT_EQ(GDTConfig::requestUrl("cfg.example.org:8443", "com.x", 0, true),
              "https://cfg.example.org:8443/getConfig.php?id=com.x&_r=0&test=true");
    // A small number is written out in plain decimals: 1e-7 becomes 0.0000001, not the exponent
    // form.
    EXPECT_EQ(GDTConfig::requestUrl("http://127.0.0.1:9", "a", 1e-7, false),
              "http://127.0.0.1:9/getConfig.php?id=a&_r=0.0000001");
}

TEST_F(OutwardConfig, WithoutAServerNothingIsSentAndNullComesBetweenFrames) {
    launch();  // the default: no host
    auto receiver = std::make_shared<Counter>();
    GDTConfig::getInstance()->init(&Counter::config, receiver);
    EXPECT_EQ(receiver->calls, 0);
    // One pump is enough, as there is no socket to wait for.
    pump();
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_TRUE(receiver->last.is_null());
    EXPECT_TRUE(trace.contains("GDTConfig: no configuration server set (gdtConfigHost)"));
}

TEST_F(OutwardConfig, AGoneReceiverIsNotCalled) {
    useHost(server.origin() + "/object");
    auto receiver = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = receiver;
    auto other = std::make_shared<Counter>();
    GDTConfig::getInstance()->init(&Counter::config, receiver);
    // The second form of init takes a callable that is handed the receiver, where the first takes
    // a member function.
    GDTConfig::getInstance()->init(other, [](Counter& c, const json& config) { c.config(config); });
    receiver.reset();
    // Shows that a pending request holds no ownership: dropping the test's pointer destroys the
    // receiver at once.
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(runUntil([&] { return other->calls > 0; }));
    EXPECT_EQ(other->last, json({{"limits", 3}, {"appId", "gdt-app"}})) << "each init has its own call-back";
    // The request without a receiver must also finish and leave the pending count, even though
    // nobody is called.
    ASSERT_TRUE(runUntil([&] { return GDTConfig::getInstance()->pending() == 0; }));
}
