#pragma once

namespace engine::tween {

// An easing curve: maps the linear progress t of a tween (0 at its start, 1 at
// its end) to the share of the way travelled. Every curve gives exactly 0 at
// t <= 0 and exactly 1 at t >= 1; back and elastic curves overshoot in between.
// A small value type (a kind and two parameters), so tweens copy it freely and
// evaluating it costs no allocation or indirect call.
class Ease {
public:
    enum class Kind {
        Linear,
        QuadIn, QuadOut, QuadInOut,
        CubicIn, CubicOut, CubicInOut,
        SineIn, SineOut, SineInOut,
        BackIn, BackOut, BackInOut,
        ElasticIn, ElasticOut, ElasticInOut,
        BounceIn, BounceOut, BounceInOut,
    };

    static constexpr double DEFAULT_OVERSHOOT = 1.70158;
    static constexpr double DEFAULT_AMPLITUDE = 1.0;
    static constexpr double DEFAULT_PERIOD = 0.3;

    // Quadratic ease-out: the curve of every tween that names none.
    constexpr Ease() = default;

    static constexpr Ease linear() { return Ease(Kind::Linear); }
    static constexpr Ease quadIn() { return Ease(Kind::QuadIn); }
    static constexpr Ease quadOut() { return Ease(Kind::QuadOut); }
    static constexpr Ease quadInOut() { return Ease(Kind::QuadInOut); }
    static constexpr Ease cubicIn() { return Ease(Kind::CubicIn); }
    static constexpr Ease cubicOut() { return Ease(Kind::CubicOut); }
    static constexpr Ease cubicInOut() { return Ease(Kind::CubicInOut); }
    static constexpr Ease sineIn() { return Ease(Kind::SineIn); }
    static constexpr Ease sineOut() { return Ease(Kind::SineOut); }
    static constexpr Ease sineInOut() { return Ease(Kind::SineInOut); }
    // Back curves pull back (in) or shoot past the end (out) by `overshoot`;
    // 0 gives a plain cubic.
    static constexpr Ease backIn(double overshoot = DEFAULT_OVERSHOOT) { return Ease(Kind::BackIn, overshoot); }
    static constexpr Ease backOut(double overshoot = DEFAULT_OVERSHOOT) { return Ease(Kind::BackOut, overshoot); }
    static constexpr Ease backInOut(double overshoot = DEFAULT_OVERSHOOT) { return Ease(Kind::BackInOut, overshoot); }
    // Elastic curves: a sine wave of `period` (in units of the tween's length)
    // whose swing decays by half every tenth of the tween. `amplitude` is the
    // height of the first swing; values below 1 are taken as 1. A period of 0 or
    // less is taken as the default.
    static constexpr Ease elasticIn(double amplitude = DEFAULT_AMPLITUDE, double period = DEFAULT_PERIOD) {
        return Ease(Kind::ElasticIn, amplitude, period);
    }
    static constexpr Ease elasticOut(double amplitude = DEFAULT_AMPLITUDE, double period = DEFAULT_PERIOD) {
        return Ease(Kind::ElasticOut, amplitude, period);
    }
    static constexpr Ease elasticInOut(double amplitude = DEFAULT_AMPLITUDE, double period = DEFAULT_PERIOD) {
        return Ease(Kind::ElasticInOut, amplitude, period);
    }
    static constexpr Ease bounceIn() { return Ease(Kind::BounceIn); }
    static constexpr Ease bounceOut() { return Ease(Kind::BounceOut); }
    static constexpr Ease bounceInOut() { return Ease(Kind::BounceInOut); }

    // The eased value at progress t (NaN is treated as 0).
    double operator()(double t) const;

    Kind kind() const { return kind_; }
    double overshoot() const { return a_; }
    double amplitude() const { return a_; }
    double period() const { return b_; }

    friend constexpr bool operator==(const Ease&, const Ease&) = default;

private:
    constexpr explicit Ease(Kind k, double a = 0, double b = 0) : kind_(k), a_(a), b_(b) {}

    Kind kind_ = Kind::QuadOut;
    double a_ = 0;
    double b_ = 0;
};

}  // namespace engine::tween
