/*
 * Evaluates the easing curves. The call operator settles both ends first, then picks a formula by
 * kind. Back, elastic and bounce are each written once, in one direction; the opposite is the
 * mirror 1 - f(1 - t), and the in-out forms join two half-size copies at 0.5.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Four parabolas that meet at height 1. As n equals d squared, the first reaches 1 at t = 1/d,
// about 0.364; the second dips to 0.75 and is back at 2/d. Changing n or d alone opens gaps.
double bounceCurve(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Decaying sine for the elastic curves, written for the "out" direction:
// 1 + a * 2^(-10t) * sin((t - s) * 2pi / p), where s shifts the wave so that it
// starts at 0.
double elasticCurve(double t, double amplitude, double period) {
    if (!(period > 0)) period = Ease::DEFAULT_PERIOD;
    double a = amplitude;
    double s;
    // The negated test also catches NaN. Below 1, asin(1 / a) would be undefined.
    if (!(a >= 1)) {
        a = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / a);
    }
    return a * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

double backCurve(double t, double s) { return t * t * ((s + 1) * t - s); }

}  // namespace

double Ease::operator()(double t) const {
    if (!(t > 0)) return 0;  // also NaN
    // Needed for an exact end: the default ElasticOut formula gives about 1.0005 at t = 1.
    if (t >= 1) return 1;
    switch (kind_) {
    case Kind::Linear: return t;
    case Kind::QuadIn: return t * t;
    case Kind::QuadOut: return t * (2 - t);
    case Kind::QuadInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Kind::CubicIn: return t * t * t;
    case Kind::CubicOut: {
        const double u = t - 1;
        return u * u * u + 1;
    }
    case Kind::CubicInOut: {
        if (t < 0.5) return 4 * t * t * t;
        const double u = 2 * t - 2;
        return 0.5 * u * u * u + 1;
    }
    case Kind::SineIn: return 1 - std::cos(t * std::numbers::pi / 2);
    case Kind::SineOut: return std::sin(t * std::numbers::pi / 2);
    case Kind::SineInOut: return 0.5 * (1 - std::cos(std::numbers::pi * t));
    case Kind::BackIn: return backCurve(t, a_);
    case Kind::BackOut: return 1 - backCurve(1 - t, a_);
    case Kind::BackInOut: {
        const double s = a_ * 1.525;
        return t < 0.5 ? 0.5 * backCurve(2 * t, s) : 0.5 * (2 - backCurve(2 - 2 * t, s));
    }
    case Kind::ElasticIn: return 1 - elasticCurve(1 - t, a_, b_);
    case Kind::ElasticOut: return elasticCurve(t, a_, b_);
    case Kind::ElasticInOut:
        return t < 0.5 ? 0.5 * (1 - elasticCurve(1 - 2 * t, a_, b_)) : 0.5 * (1 + elasticCurve(2 * t - 1, a_, b_));
    case Kind::BounceIn: return 1 - bounceCurve(1 - t);
    case Kind::BounceOut: return bounceCurve(t);
    case Kind::BounceInOut: return t < 0.5 ? 0.5 * (1 - bounceCurve(1 - 2 * t)) : 0.5 * (1 + bounceCurve(2 * t - 1));
    }
    // Reached only by a kind outside the enumerators, which then acts as linear.
    return t;
}

}  // namespace engine::tween
