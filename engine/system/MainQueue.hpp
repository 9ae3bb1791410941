#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine::system {

// Work delivered on the engine's one thread between two display frames, in order
// of arrival: input, timer and HTTP completions, sound-end notices, alert answers,
// extension status events. Any thread may post; only the main loop drains.
// Services post here instead of calling back inside the request, so a caller is
// never re-entered from its own call.
class MainQueue {
public:
    void post(std::function<void()> work);
    // Runs what was posted before this call; work posted while draining waits
    // for the next drain, so a completion that posts again cannot spin a frame.
    std::size_t drain();
    std::size_t pending() const;
    void clear();

    static MainQueue& global();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace engine::system
