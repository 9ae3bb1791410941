#pragma once
// Private to engine/render: what changed between two window frames. A frame
// is a list of pieces (an object's own drawing, or a whole subtree drawn as
// one: groups, scroll rectangles, sprites); a piece that changed, appeared or
// went away damages the device box it covered and the one it covers now.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Pass.hpp"
#include "engine/render/SpriteCache.hpp"

namespace engine::render::detail {

struct Piece {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t signature = 0;
    PixelBox box;
};
using PieceList = std::vector<std::pair<Key, Piece>>;
using PieceMap = std::unordered_map<Key, Piece, KeyHash>;

// The pieces of the frame below `o` in drawing order, mirroring
// TreeDrawer::drawNode: what is not drawn is not a piece. *unbounded is set
// when something changes pixels beyond its own box (Alpha outside any group
// clears the frame).
void collectPieces(const Pass& pass, SpriteCache& sprites, const DisplayObject& o, const Matrix& parentContentM,
                   double alpha, PieceList& out, bool& unbounded);

// Moves this frame's pieces into `now`. Unless the frame is drawn whole,
// returns the boxes that differ from the previous frame's pieces `before`
// (what is left of `before` is gone).
std::vector<PixelBox> comparePieces(PieceList& pieces, PieceMap& before, PieceMap& now, bool whole);

// Boxes joined while joining saves drawing; many boxes become one.
std::vector<PixelBox> joinBoxes(std::vector<PixelBox> boxes);

}  // namespace engine::render::detail
