#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/HttpTransport.hpp"

namespace engine::system {

// Harness double for HttpTransport: sends nothing, records every URL in order,
// and answers what the test tells it to, at the next update(). A request may be
// answered by its index (in order of start) or by a standing rule that answers
// every later URL starting with a prefix. Requests nobody answers stay open, so
// a test can let the caller's time limit pass.
class ScriptedHttpTransport final : public HttpTransport {
public:
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        bool open = true;     // neither answered nor cancelled yet
        bool cancelled = false;
    };

    std::uint64_t start(const std::string& url, HttpTransferEvents events) override;
    void cancel(std::uint64_t id) override;
    void update() override;
    std::size_t active() const override;

    const std::vector<Request>& requests() const { return requests_; }
    // The i-th request receives a reply of that status and body.
    void reply(std::size_t index, int status, std::string body);
    // The i-th request fails with a Network or Security outcome.
    void fail(std::size_t index, HttpOutcome outcome, std::string error);
    void progress(std::size_t index, std::uint64_t loaded, std::uint64_t total);
    // Every request whose URL starts with `prefix`, now open or made later, is
    // answered with this reply (the newest matching rule wins).
    void replyTo(std::string prefix, int status, std::string body);
    void clearRules() { rules_.clear(); }

private:
    struct Rule {
        std::string prefix;
        int status;
        std::string body;
    };
    void applyRules(std::size_t index);
    std::vector<Request> requests_;
    std::vector<HttpTransferEvents> events_;
    std::vector<Rule> rules_;
    std::deque<std::function<void()>> due_;
};

}  // namespace engine::system
