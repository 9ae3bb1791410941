#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/Geometry.hpp"
#include "game/vo/LineVo.hpp"

namespace game {

// One cuttable piece of an ingredient: the container that shows it and its
// outline, a closed polygon of LineVo edges in the view's own coordinates
// (edge i runs from vertex i to vertex i + 1, the last one back to vertex 0).
//
// A piece made from an editor clip (parseItem) has the clip's bounding
// rectangle as outline. A piece made by a cut (createFromBmp) is a new
// container with a smoothed Bitmap of the cut picture and a filled polygon
// shape as its mask (a child of the container, so it moves with it); its
// coordinates are those of the piece it came from, so its outline is its
// polygon as is.
class CutItem {
public:
    // What one successful cut of this piece gives.
    struct Result {
        engine::Point pt1;  // crossing on the lower-numbered edge, stage coordinates
        engine::Point pt2;  // the other crossing, stage coordinates
        std::shared_ptr<CutItem> item1;
        std::shared_ptr<CutItem> item2;
    };

    // Swipes shorter than this (in the piece's units) cut nothing.
    static constexpr double MIN_SWIPE = 50;
    // Outlines narrower or lower than this are not cut; nor is a cut kept
    // whose first piece is under MIN_FIRST or whose second is under MIN_SECOND.
    static constexpr double MIN_OUTLINE = 5;
    static constexpr double MIN_FIRST = 5;
    static constexpr double MIN_SECOND = 10;
    // Tries of the crossing search and how much each retry lengthens the line.
    static constexpr int TRIES = 4;
    static constexpr double LENGTHEN = 2000;

    // A piece over an editor clip, outlined by its bounds in its own
    // coordinates (top-left, top-right, bottom-right, bottom-left).
    static std::shared_ptr<CutItem> parseItem(std::shared_ptr<engine::DisplayObjectContainer> view);
    // A cut piece: a new container at `position` (in its future parent)
    // showing `bitmap` (smoothed) with its top-left corner at `bitmapOrigin`
    // (default: the top-left corner of the vertices' box), masked by the
    // filled polygon of `vertices`, which becomes the outline. Vertices and
    // origin are in the new container's own coordinates.
    static std::shared_ptr<CutItem> createFromBmp(std::shared_ptr<engine::BitmapData> bitmap,
                                                  const std::vector<engine::Point>& vertices, engine::Point position,
                                                  std::optional<engine::Point> bitmapOrigin = std::nullopt);

    void setPolygonsFromVerticles(const std::vector<engine::Point>& vertices);
    void setPolygonsFromRect(const engine::Rect& rect);
    // The outline's vertices (the start points of its edges, in order).
    std::vector<engine::Point> vertices() const;
    // Bounding box of the outline in the view's coordinates.
    engine::Rect outlineBounds() const;

    // Tries a straight swipe from start to end (stage coordinates) on this
    // piece. On a cut answers the crossings and the two new pieces (not yet on
    // screen: the caller swaps them in); otherwise nothing, and nothing changed.
    std::optional<Result> doCut(engine::Point start, engine::Point end) const;

    std::shared_ptr<engine::DisplayObjectContainer> view;
    std::vector<LineVo> polygons;

private:
    // Does the stage point lie on something the view draws? Like the engine's
    // shape hit test, except that a child serving as the view's mask counts
    // only as the mask, never as drawn content.
    bool hitsDrawnShape(engine::Point stagePt) const;
    // The new piece for one polygon: its bitmap copied out of `picture`
    // (whose top-left corner is the outline box's), pushed off the cut line.
    std::shared_ptr<CutItem> makePiece(const std::vector<engine::Point>& vertices, const engine::Rect& box,
                                       const engine::BitmapData& picture, engine::Point pictureOrigin,
                                       const LineVo& cutLine) const;
};

}  // namespace game
