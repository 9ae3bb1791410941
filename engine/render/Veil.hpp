#pragma once
// Private to engine/render: a colour laid evenly over a whole window frame
// (a screen fading through black), told apart from the rest of the frame so
// that a fade redraws only what changes beneath it.
#include <optional>

#include "engine/render/Damage.hpp"
#include "engine/render/Pass.hpp"
#include "engine/render/Renderer.hpp"

namespace engine::render::detail {

struct FoundVeil {
    Veil veil;
    std::size_t index = 0;  // its piece
};

// The veil of a frame: the topmost piece that is the own drawing of an object
// made of one solid fill of a straight rectangle covering all of `frame`
// (device pixels), with no line, drawn straight into the frame (no group, no
// scroll rectangle cutting it), with something beneath it. What lies above
// it must cover less than a quarter of the frame: it is drawn into patches.
// An opaque one is a veil only when it was `lastVeil`, the veil of the
// previous frame (a fade passing through its darkest frames).
std::optional<FoundVeil> findVeil(const Pass& pass, const PieceList& pieces, const PixelBox& frame,
                                  const DisplayObject* lastVeil);

}  // namespace engine::render::detail
