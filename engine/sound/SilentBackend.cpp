/*
 * Reports each sound's manifest length and hands out no voice, so a channel on this backend runs
 * on the clock alone and ends unheard.
 */
#include "engine/sound/SoundBackend.hpp"

namespace engine::sound {
namespace {

class SilentBackend final : public SoundBackend {
public:
    double lengthMs(const SoundInfo& info) override { return info.lengthMs; }
    std::unique_ptr<Voice> start(const SoundInfo&, double, int, double) override { return nullptr; }
    std::string_view name() const override { return "silent"; }
};

}  // namespace

std::unique_ptr<SoundBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine::sound
