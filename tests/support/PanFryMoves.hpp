#pragma once
// How a finger plays the pan-fried course (PanFryCourse) of the steak
// (BeafTask2) and the cod (XueYuTask2), on a running harness: the dish's row
// of what differs, and the moves up to the melting butter. The places come
// from the step's clips: the stove knob, the butter pack's home, the pan.
#include <optional>
#include <string_view>

#include "engine/testing/Harness.hpp"
#include "game/ui/beafs/BeafTask2.hpp"
#include "game/ui/families/PanFryCourse.hpp"
#include "game/ui/families/presets/ButterMeltPresets.hpp"
#include "game/ui/xueyu/XueYuTask2.hpp"
#include "game/vo/Constant.hpp"

namespace pan_fry_test {

// A dish that fries this way.
struct FryDish {
    const char* name;  // for the test's name
    std::string_view food;
    const char* symbol;
    // The steak's knob waits from its set-up; the cod's from start().
    bool armsAtSetup;
    // How long after that the knob starts waiting.
    double armMs;
    engine::Point knobHint;
    const char* armLabel;
    // The steak's child drags the pack away and lets go there; the cod's
    // taps it where it lies.
    std::optional<engine::Point> packDropAt;
    // From the melted butter to the spatula's first push: the food falls in
    // and the spatula slides in.
    double fryingInMs;
};

// The place of a clip on the stage.
inline engine::Point onStage(const engine::DisplayObject& o) {
    return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : engine::Point{o.x(), o.y()};
}
inline engine::Point knob(const game::PanFryCourse& s) { return onStage(*s.switcher); }
// Where the butter pack waits once it has slid in.
inline engine::Point packHome(const game::PanFryCourse& s) {
    const auto& p = s.posObj.at("t_butter");
    return s.view->localToGlobal({p.x, p.y});
}
// The middle of the pan, where the butter pool grows.
inline constexpr engine::Point kPool = game::presets::PAN_CENTRE;

inline void tap(engine::testing::Harness& h, engine::Point p) {
    h.press(p, 1);
    h.release(p, 1);
}

// Starts the step if the dish does, waits until the knob waits and presses
// it; the pack is in.
inline void toPack(engine::testing::Harness& h, game::PanFryCourse& s, const FryDish& d) {
    if (!d.armsAtSetup) s.start();
    h.advanceMs(d.armMs + 100);
    tap(h, knob(s));
    h.advanceMs(600);
}

// On to the butter in the pan, ready to be rubbed.
inline void toMelting(engine::testing::Harness& h, game::PanFryCourse& s, const FryDish& d) {
    toPack(h, s, d);
    const engine::Point pack = packHome(s);
    if (d.packDropAt) {
        h.hold(pack, *d.packDropAt, 6, 1);
        h.release(*d.packDropAt, 1);
    } else {
        tap(h, pack);
    }
    h.advanceMs(1000);
}

inline const FryDish kSteak{"Steak", game::Constant::FOOD_BEAF, "BeafStep2", true, 2000,
                            game::BeafTask2::KNOB_HINT, "牛排step2", engine::Point{400, 300}, 2700 + 700};
inline const FryDish kCod{"Cod", game::Constant::FOOD_XUE_YU, "XueYuStep2", false, 1000,
                          game::XueYuTask2::KNOB_HINT, "香煎鳕鱼step2", std::nullopt, 2500 + 600};

}  // namespace pan_fry_test
