#pragma once
#include <cstdint>

#include "engine/display/Shape.hpp"

namespace game {

// The base of the plain seasoning dots: one filled circle centred on the
// origin, in the colour and radius that initConfig() chooses (the base's own
// is white, the size of most seasoning dots). No reset: every emission shows
// the same dot.
//
// A subclass overrides initConfig() and builds through the protected
// constructor, then calls draw() in its own constructor body, where the
// override is the one that runs (a virtual call from the base constructor
// would reach the base version only):
//
//   class LaJiao : public TiaoWeiLiao {
//   public:
//       LaJiao() : TiaoWeiLiao(Deferred{}) { draw(); }
//   protected:
//       void initConfig() override { color = 0xED4545; radius = 10; }
//   };
class TiaoWeiLiao : public engine::Shape {
public:
    TiaoWeiLiao() { draw(); }

    std::uint32_t color = 0xFFFFFF;
    double radius = 10;

protected:
    struct Deferred {};
    explicit TiaoWeiLiao(Deferred) {}

    // Sets color and radius before the dot is drawn.
    virtual void initConfig() {
        color = 0xFFFFFF;
        radius = 10;
    }
    // Asks initConfig() for the look, then draws the dot afresh.
    void draw();
};

}  // namespace game
