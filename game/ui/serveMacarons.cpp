#include "game/ui/serveMacarons.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

std::shared_ptr<engine::MovieClip> part(const engine::MovieClip& parent, const std::string& name) {
    auto clip = parent.getChild<engine::MovieClip>(name);
    if (!clip) engine::system::trace("serveMacarons: '" + parent.name() + "' has no clip '" + name + "'");
    return clip;
}

void show(const engine::MovieClip& macaron, const char* name, int frame) {
    if (auto clip = part(macaron, name)) clip->gotoAndStop(frame);
}

}  // namespace

engine::tween::Sequence serveMacarons(const std::shared_ptr<engine::MovieClip>& mkl) {
    if (!mkl) return {};
    // A list shorter than three leaves the macaron on its first frame.
    auto entry = [](const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 1; };
    std::array<std::shared_ptr<engine::MovieClip>, 3> macarons;
    for (std::size_t i = 0; i < macarons.size(); ++i) {
        macarons[i] = part(*mkl, "mkl" + std::to_string(i + 1));
        if (!macarons[i]) return {};
        show(*macarons[i], "baseView", GameData::mkl_colorIdx);
        show(*macarons[i], "coverView", GameData::mkl_colorIdx);
        show(*macarons[i], "jiangliao", entry(GameData::mkl_jiangliao, i));
        show(*macarons[i], "decos", entry(GameData::mkl_decos, i));
    }
    auto sequence = engine::tween::sequence();
    for (const auto& macaron : macarons) sequence.wait(1).to(macaron, 0.01, {{"alpha", 0}});
    return sequence;
}

}  // namespace game
