#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Geometry.hpp"

namespace game {

// One live particle of a ParticleSystem: the record that moves one pooled item
// view. While its age is below its life it moves under a constant acceleration
// and changes opacity and scale linearly, so both reach their end values when
// the age reaches the life (the frame that takes the age past the life still
// applies its whole dt, so they may overshoot by one frame's change); then it
// fades out over `fadeOut` ms (opacity = time left / fadeOut), then it ends. A
// bound ends it at once when the view lies beyond it while moving outward.
//
// Units: positions in the system's space, speeds per second, times in ms.
// A life of 0 is allowed: the rates are then 0 and the particle ends (or
// starts fading) on its first advance.
class Particle {
public:
    Particle(std::shared_ptr<engine::DisplayObject> view, double directionRad, double speed,
             engine::Point acceleration, std::uint32_t lifeMs, double startAlpha, double endAlpha, double startScale,
             double endScale, std::int64_t fadeOutMs, std::optional<double> minX, std::optional<double> minY,
             std::optional<double> maxX, std::optional<double> maxY);

    // Advances by dt ms; does nothing once ended.
    void tick(std::uint32_t dt);
    bool isOver() const { return _isOver; }

    // A drawn real number of ms as a life: the fraction dropped, negative and
    // NaN as 0, capped at the largest unsigned 32-bit value.
    static std::uint32_t wholeLife(double ms);

    std::shared_ptr<engine::DisplayObject> view;
    double xspeed = 0, yspeed = 0;
    double aXSpeed = 0, aYspeed = 0;
    std::uint32_t lifes = 0;  // its life, ms
    std::uint32_t life = 0;   // its age, ms
    double alphaSpeed = 0;    // opacity change per ms
    double startScale = 1;    // the current scale
    double endScale = 1;
    double scaleSpeed = 0;    // scale change per ms
    std::int64_t fadeOut = 0;
    std::int64_t killOut = 0;  // fading time left
    std::optional<double> minX, maxX, minY, maxY;

private:
    bool beyondBounds() const;

    bool _isOver = false;
};

}  // namespace game
