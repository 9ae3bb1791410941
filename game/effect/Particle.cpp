/*
 * Moves, fades and scales one view from per-millisecond rates worked out once in the constructor.
 * Each tick takes one of three branches: living, fading out, or ending. The branch depends on the
 * age before the tick, so the frame that completes the life does not fade yet.
 */
#include "game/effect/Particle.hpp"

#include <cmath>
#include <limits>

namespace game {

std::uint32_t Particle::wholeLife(double ms) {
    if (!(ms > 0)) return 0;  // negative, zero and NaN
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    // Tested before the cast, since converting an out-of-range double to an integer is undefined.
    if (ms >= kMax) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::trunc(ms));
}

Particle::Particle(std::shared_ptr<engine::DisplayObject> view_, double directionRad, double speed,
                   engine::Point acceleration, std::uint32_t lifeMs, double startAlpha, double endAlpha,
                   double startScale_, double endScale_, std::int64_t fadeOutMs, std::optional<double> minX_,
                   std::optional<double> minY_, std::optional<double> maxX_, std::optional<double> maxY_)
    : view(std::move(view_)),
      xspeed(std::cos(directionRad) * speed),
      yspeed(std::sin(directionRad) * speed),
      aXSpeed(acceleration.x),
      aYspeed(acceleration.y),
      lifes(lifeMs),
      startScale(startScale_),
      endScale(endScale_),
      fadeOut(fadeOutMs),
      killOut(fadeOutMs),
      minX(minX_),
      maxX(maxX_),
      minY(minY_),
      maxY(maxY_) {
    // A life of 0 has no rate to spread a change over: the values stay.
    if (lifes > 0) {
        // Going from 0.8 to 1 over 5000 ms gives 0.00004 per ms.
        alphaSpeed = (endAlpha - startAlpha) / lifes;
        scaleSpeed = (endScale - startScale) / lifes;
    }
    if (view) {
        view->setAlpha(startAlpha);
        view->setScale(startScale);
    }
}

void Particle::tick(std::uint32_t dt) {
    if (_isOver) return;
    if (life < lifes) {
        // Added in 64 bits and clamped, because a wrapped age would fall below the life again and
        // revive the particle.
        const std::uint64_t age = std::uint64_t(life) + dt;
        life = age > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                                 : static_cast<std::uint32_t>(age);
        startScale += scaleSpeed * dt;
        const double seconds = dt / 1000.0;
        if (view) {
            view->setAlpha(view->alpha() + alphaSpeed * dt);
            // Uses the speed from before this frame's acceleration: at yspeed -100 and
            // acceleration 40, a 100 ms frame moves y by -10, then yspeed becomes -96.
            view->setPosition(view->x() + xspeed * seconds, view->y() + yspeed * seconds);
        }
        xspeed += aXSpeed * seconds;
        yspeed += aYspeed * seconds;
        if (view) view->setScale(startScale);
        if (beyondBounds()) _isOver = true;
    } else if (killOut > 0) {
        // With a fade of 200 ms and frames of 100 ms the opacity goes to 0.5, then 0, and the
        // third tick ends the particle.
        killOut -= dt;
        if (view) view->setAlpha(double(killOut) / double(fadeOut));
    } else {
        _isOver = true;
    }
}

bool Particle::beyondBounds() const {
    if (!view) return false;
    const double x = view->x(), y = view->y();
    // The speed test lets a particle start outside and drift in: x -20 with minX 0 lives on while
    // xspeed is positive.
    return (minX && x < *minX && xspeed < 0) || (maxX && x > *maxX && xspeed > 0) ||
           (minY && y < *minY && yspeed < 0) || (maxY && y > *maxY && yspeed > 0);
}

}  // namespace game
