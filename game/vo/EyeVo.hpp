#pragma once
#include <memory>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"

namespace game {

// One pupil of a FollowedEyes clip: its rest position (in the eyes clip's
// coordinates, the pupil's parent space) and how far it may move from there.
class EyeVo {
public:
    static constexpr double DEFAULT_RADIUS = 40;
    // The pointer distance at which a pupil reaches its full radius.
    static constexpr double FULL_REACH = 1920;

    EyeVo(std::shared_ptr<engine::DisplayObject> view, engine::Point centerPt, double radius = DEFAULT_RADIUS)
        : view(std::move(view)), centerPt(centerPt), radius(radius) {}

    // Places the pupil on the line from its rest position towards the point,
    // radius x min(1, d / FULL_REACH) away from the rest position (d: the point's
    // distance from it). A point on the rest position leaves the pupil there.
    void update(engine::Point target);

    std::shared_ptr<engine::DisplayObject> view;
    engine::Point centerPt;
    double radius;
};

}  // namespace game
