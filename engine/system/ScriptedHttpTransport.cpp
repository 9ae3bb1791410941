/*
 * Answers HTTP requests from scripted replies held in memory. Starting a request appends to two
 * parallel lists that never shrink, so an id is the position plus one. Replies, failures and
 * progress wait as closures that look their request up again when update() runs them, and do
 * nothing if it is closed by then. Rules feed the same queue, so a match never completes inside
 * start().
 */
#include "engine/system/ScriptedHttpTransport.hpp"

namespace engine::system {

std::uint64_t ScriptedHttpTransport::start(const std::string& url, HttpTransferEvents events) {
    Request r;
    r.id = requests_.size() + 1;
    r.url = url;
    requests_.push_back(r);
    events_.push_back(std::move(events));
    applyRules(requests_.size() - 1);
    return r.id;
}

void ScriptedHttpTransport::cancel(std::uint64_t id) {
    // Ids start at 1: after three requests, 1 to 3 are valid and 0 is ignored.
    if (id == 0 || id > requests_.size()) return;
    auto& r = requests_[id - 1];
    if (!r.open) return;
    r.open = false;
    r.cancelled = true;
    // Clearing the slot releases the callbacks with all they captured; finished is not called.
    events_[id - 1] = {};
}

void ScriptedHttpTransport::update() {
    // The queue is taken out first, so a callback may queue more work without disturbing this
    // loop; that work runs at the next update().
    auto due = std::move(due_);
    due_.clear();
    for (auto& f : due) f();
}

std::size_t ScriptedHttpTransport::active() const {
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.open ? 1 : 0;
    return n;
}

void ScriptedHttpTransport::reply(std::size_t index, int status, std::string body) {
    due_.push_back([this, index, status, body = std::move(body)]() mutable {
        // Checked at delivery: of two replies queued for one request, only the first takes effect.
        if (index >= requests_.size() || !requests_[index].open) return;
        requests_[index].open = false;
        // The callback leaves the list before it runs, because it may start a request and so make
        // the list reallocate.
        auto finished = std::move(events_[index].finished);
        const std::uint64_t limit = events_[index].maxBodyBytes;
        events_[index] = {};
        HttpResult r;
        // A limit of 0 means no limit; a limit of 10 passes 10 bytes and refuses 11.
        if (limit > 0 && body.size() > limit) {
            r.outcome = HttpOutcome::TooLarge;
            r.error = "the body passed the limit of " + std::to_string(limit) + " bytes";
        } else {
            r.outcome = HttpOutcome::Ok;
            r.status = status;
            r.body = std::move(body);
        }
        if (finished) finished(std::move(r));
    });
}

void ScriptedHttpTransport::fail(std::size_t index, HttpOutcome outcome, std::string error) {
    due_.push_back([this, index, outcome, error = std::move(error)]() mutable {
        if (index >= requests_.size() || !requests_[index].open) return;
        requests_[index].open = false;
        auto finished = std::move(events_[index].finished);
        events_[index] = {};
        HttpResult r;
        r.outcome = outcome;
        r.error = std::move(error);
        if (finished) finished(std::move(r));
    });
}

void ScriptedHttpTransport::progress(std::size_t index, std::uint64_t loaded, std::uint64_t total) {
    due_.push_back([this, index, loaded, total] {
        if (index >= requests_.size() || !requests_[index].open) return;
        // The copy stays alive even if the callback cancels its own request.
        if (auto p = events_[index].progress) p(loaded, total);
    });
}

void ScriptedHttpTransport::replyTo(std::string prefix, int status, std::string body) {
    rules_.push_back({std::move(prefix), status, std::move(body)});
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (requests_[i].open && requests_[i].url.rfind(rules_.back().prefix, 0) == 0)
            reply(i, status, rules_.back().body);
}

void ScriptedHttpTransport::applyRules(std::size_t index) {
    // Walks from newest to oldest and stops at the first match: with rules "x" and then "xy", the
    // URL "xyz" gets the reply of "xy".
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
        if (requests_[index].url.rfind(it->prefix, 0) == 0) {
            reply(index, it->status, it->body);
            return;
        }
    }
}

}  // namespace engine::system
