/*
 * Dresses the three macarons of a plate from the lists in GameData and returns the sequence that
 * makes them vanish. Both public functions share serve and differ only in what a macaron gets when
 * a list is too short for it.
 */
#include "game/ui/serveMacarons.hpp"

#include <array>
#include <optional>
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

// A list shorter than three shows `unlisted` on the macarons it misses, or
// leaves them as they are without it.
engine::tween::Sequence serve(const std::shared_ptr<engine::MovieClip>& mkl, std::optional<int> unlisted) {
    if (!mkl) return {};
    std::array<std::shared_ptr<engine::MovieClip>, 3> macarons;
    for (std::size_t i = 0; i < macarons.size(); ++i) {
        macarons[i] = part(*mkl, "mkl" + std::to_string(i + 1));
        // Giving up here leaves the macarons before this one already dressed: without mkl2, mkl1
        // shows its frames but nothing vanishes.
        if (!macarons[i]) return {};
        show(*macarons[i], "baseView", GameData::mkl_colorIdx);
        show(*macarons[i], "coverView", GameData::mkl_colorIdx);
        // The test asks whether there is a frame, not whether it is nonzero. With a list of one
        // entry, the macaron at i = 1 gets `unlisted`, and without that its clip is not touched.
        for (const auto& [name, list] : {std::pair{"jiangliao", &GameData::mkl_jiangliao},
                                         std::pair{"decos", &GameData::mkl_decos}})
            if (const auto frame = i < list->size() ? std::optional<int>((*list)[i]) : unlisted)
                show(*macarons[i], name, *frame);
    }
    auto sequence = engine::tween::sequence();
    // Each round appends to the same sequence, so the last macaron is gone after 3 x (1 + 0.01) =
    // 3.03.
    for (const auto& macaron : macarons) sequence.wait(1).to(macaron, 0.01, {{"alpha", 0}});
    return sequence;
}

}  // namespace

engine::tween::Sequence serveMacarons(const std::shared_ptr<engine::MovieClip>& mkl) { return serve(mkl, 1); }

engine::tween::Sequence serveMacaronsAsListed(const std::shared_ptr<engine::MovieClip>& mkl) { return serve(mkl, std::nullopt); }

}  // namespace game
