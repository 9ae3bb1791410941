#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sound/SoundLibrary.hpp"

namespace engine::sound {

// Makes placeholders on a thread of its own, so that no frame pays for their
// synthesis (a music loop costs tens of ms).
//
// The thread does pure work only: it calls the synthesizer on a copy of a
// job's id, kind and length and keeps the samples. It touches nothing of the
// engine, SDL or the caller. Jobs go in and made sounds come out through one
// mutex-guarded pair of queues; the owner takes what is made on the main
// thread, between frames (take()), and puts it to use there. Everything but
// the synthesizer call runs on the owner's thread.
//
// The thread starts with the first request; the destructor drops the jobs not
// yet begun, lets the one in hand finish and joins the thread.
class PlaceholderMaker {
public:
    struct Job {
        std::string id;
        SoundKind kind = SoundKind::Effect;
        double lengthMs = 0;
    };
    struct Made {
        std::string id;
        std::vector<std::int16_t> samples;
    };
    // Called on the maker's thread, one job at a time; must not touch shared state.
    using Synth = std::function<std::vector<std::int16_t>(const Job&)>;

    explicit PlaceholderMaker(Synth synth);
    ~PlaceholderMaker();
    PlaceholderMaker(const PlaceholderMaker&) = delete;
    PlaceholderMaker& operator=(const PlaceholderMaker&) = delete;

    // Queues a job last. The caller asks once per id.
    void request(Job job);
    // Moves a queued job to the front; nothing when it is in hand, made or unknown.
    void hurry(std::string_view id);
    // The sounds made since the last take, in the order made. Never waits for one.
    std::vector<Made> take();
    // Drops the jobs not yet begun.
    void cancel();

private:
    void run();

    Synth synth_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;     // guarded by mutex_
    std::vector<Made> made_;   // guarded by mutex_
    bool quit_ = false;        // guarded by mutex_
    std::thread thread_;       // started and joined by the owner's thread
};

}  // namespace engine::sound
