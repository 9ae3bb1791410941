#pragma once
// Private to engine/render: a colour laid evenly over a whole window frame
// (a screen fading through black), told apart from the rest of the frame so
// that a fade redraws only what changes beneath it; and the opaque shapes
// that hide everything beneath them, so that a damaged box inside one is
// drawn from that shape up.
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

// A piece whose own drawing leaves every pixel of `core` (device pixels)
// exactly its own, whatever lies beneath: an opaque fill of a straight
// rectangle or rounded rectangle, drawn straight into the frame at full
// alpha. Over a whole pixel inside it the fill's coverage is full, so OVER
// leaves the fill's colour and what the items after it draw over that.
struct Occluder {
    const DisplayObject* object = nullptr;
    PixelBox core[2];  // a rectangle; a rounded one as its two arms
};

// The occluders among a frame's pieces, in drawing order; only those whose
// core is at least `minArea` pixels.
std::vector<Occluder> findOccluders(const Pass& pass, const PieceList& pieces, const PixelBox& frame,
                                    std::int64_t minArea);

}  // namespace engine::render::detail
