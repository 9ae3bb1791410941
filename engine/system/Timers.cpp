#include "engine/system/Timers.hpp"

namespace engine::system {

struct OneShotTimer::State {
    std::function<void()> notice;
    bool pending = true;
};

OneShotTimer::OneShotTimer(OneShotTimer&& other) noexcept : state_(std::move(other.state_)) {}

OneShotTimer& OneShotTimer::operator=(OneShotTimer&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void OneShotTimer::cancel() {
    if (!state_) return;
    state_->pending = false;
    // A running notice works on its own copy, so it may cancel itself.
    state_->notice = nullptr;
    state_.reset();
}

bool OneShotTimer::pending() const { return state_ && state_->pending; }

OneShotTimer Timers::start(double delayMs, std::function<void()> notice) {
    auto s = std::make_shared<OneShotTimer::State>();
    s->notice = std::move(notice);
    double due = clock_.nowMs() + (delayMs > 0 ? delayMs : 0);
    due_.emplace(std::make_pair(due, nextSeq_++), s);
    return OneShotTimer(std::move(s));
}

void Timers::update() {
    const double now = clock_.nowMs();
    while (!due_.empty() && due_.begin()->first.first <= now) {
        auto weak = due_.begin()->second;
        due_.erase(due_.begin());
        if (auto s = weak.lock(); !s || !s->pending) continue;
        // The queued work holds the state weakly: a handle destroyed before the
        // drain takes the notice with it.
        queue_.post([weak] {
            auto s = weak.lock();
            if (!s || !s->pending) return;
            s->pending = false;
            auto notice = s->notice;  // the notice may cancel or reset its own handle
            if (notice) notice();
        });
    }
}

std::size_t Timers::pending() const {
    std::size_t n = 0;
    for (const auto& [key, weak] : due_)
        if (auto s = weak.lock(); s && s->pending) ++n;
    return n;
}

}  // namespace engine::system
