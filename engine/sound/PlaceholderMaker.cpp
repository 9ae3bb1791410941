/*
 * Passes jobs from the owner's thread to one worker through a locked deque and gathers the results
 * in a vector that take() empties. The worker sleeps on a condition variable while there is
 * nothing to do.
 */
#include "engine/sound/PlaceholderMaker.hpp"

#include <algorithm>
#include <utility>

namespace engine::sound {

PlaceholderMaker::PlaceholderMaker(Synth synth) : synth_(std::move(synth)) {}

PlaceholderMaker::~PlaceholderMaker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker can't miss it between testing its wait condition and
        // going to sleep.
        quit_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PlaceholderMaker::request(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Started here, on the owner's thread, after the first job is queued.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void PlaceholderMaker::hurry(std::string_view id) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.id == id; });
    // With a, b, c queued, hurrying c gives c, a, b.
    if (it == jobs_.end() || it == jobs_.begin()) return;
    Job job = std::move(*it);
    jobs_.erase(it);
    jobs_.push_front(std::move(job));
}

std::vector<PlaceholderMaker::Made> PlaceholderMaker::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(made_, {});
}

void PlaceholderMaker::cancel() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void PlaceholderMaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Synthesis runs unlocked, so request(), hurry() and take() don't wait for it to finish.
        lock.unlock();
        Made made{job.id, synth_(job)};
        lock.lock();
        made_.push_back(std::move(made));
    }
}

}  // namespace engine::sound
