/*
 * Collects callbacks under a mutex and runs them in batches, in posting order.
 */
#include "engine/system/MainQueue.hpp"

namespace engine::system {

void MainQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
}

std::size_t MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(items_);
    }
    // Runs with the mutex released, so work may call post() without deadlock; what it posts lands
    // in items_, not in this batch.
    for (auto& w : batch) w();
    return batch.size();
}

std::size_t MainQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainQueue::clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

MainQueue& MainQueue::global() {
    static MainQueue instance;
    return instance;
}

}  // namespace engine::system
