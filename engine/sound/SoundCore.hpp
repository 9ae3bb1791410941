#pragma once
// Internal to engine/sound: the state a SoundSystem shares with its channels.
#include <memory>
#include <vector>

#include "engine/sound/Channel.hpp"
#include "engine/sound/SoundBackend.hpp"
#include "engine/sound/SoundLibrary.hpp"
#include "engine/sound/SoundLog.hpp"
#include "engine/system/Clock.hpp"
#include "engine/system/MainQueue.hpp"

namespace engine::sound::detail {

struct SoundCore {
    SoundCore(std::shared_ptr<const SoundLibrary> lib, std::unique_ptr<SoundBackend> b, const system::Clock& c,
              system::MainQueue& q)
        : library(std::move(lib)), backend(std::move(b)), clock(c), queue(q) {}

    std::shared_ptr<const SoundLibrary> library;
    std::unique_ptr<SoundBackend> backend;
    const system::Clock& clock;
    system::MainQueue& queue;
    SoundLog log;
    double master = 1;
    // Playing channels; the system keeps them alive until they end or stop.
    std::vector<std::shared_ptr<Channel>> playing;
};

}  // namespace engine::sound::detail
