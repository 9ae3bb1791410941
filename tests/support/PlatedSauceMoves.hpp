#pragma once
// The places a finger presses in a sauce step over a plate (the cod's and the
// wrap's PlatedSauceCourse, the steak's BeafTask3), read from the step's
// clips so that a moved clip moves the test with it.
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "engine/testing/Harness.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace plated_sauce_test {

// The place of a clip on the stage.
inline engine::Point onStage(const engine::DisplayObject& o) {
    return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : engine::Point{o.x(), o.y()};
}

// Bottle n (1 to 3) in the tray at rest: the tray's slot `t<n>`, pressed
// where the pourer stands over it (its editor place where the step keeps
// it, else where it is; read it before the first pick then).
template <class Step>
engine::Point bottle(const Step& s, int n) {
    const auto& tools = s.posObj.at("tools");
    const auto pourer = s.posObj.find("dao");
    const double x = pourer != s.posObj.end() ? pourer->second.x : s.dao->x();
    const auto slot = s.tools->getChildByName("t" + std::to_string(n));
    const double y = slot ? tools.y + slot->y() : tools.y;
    return s.view->localToGlobal({x, y});
}

// Picks the bottle at `bottle`, holds it over `plate` for `frames` frames
// and, if `release`, lets go there.
inline void pourOver(engine::testing::Harness& h, engine::Point bottle, engine::Point plate, int frames,
                     bool release = true) {
    h.press(bottle, 1);
    h.frames(1);
    h.move(plate, 1);
    h.frames(frames);
    if (release) h.release(plate, 1);
}

// The places of a sauce step at rest: the plate (the view's child
// `plateName` at its editor place), Done and the three bottles.
struct SaucePlaces {
    engine::Point plate, done;
    engine::Point bottles[3];
    engine::Point bottle(int n) const { return bottles[n - 1]; }
};
template <class Step>
SaucePlaces placesOf(const Step& s, const char* plateName) {
    const auto& home = s.posObj.at(plateName);
    SaucePlaces p{s.view->localToGlobal({home.x, home.y}), onStage(*s.btnDone), {}};
    for (int n = 1; n <= 3; ++n) p.bottles[n - 1] = bottle(s, n);
    return p;
}

}  // namespace plated_sauce_test
