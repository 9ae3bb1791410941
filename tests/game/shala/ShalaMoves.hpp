#pragma once
// Where a finger plays the salad, read from the clips of the running steps,
// for the step tests and the whole-dish test alike.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/shala/ShaLaTask2.hpp"
#include "game/ui/shala/ShaLaTask3.hpp"
#include "tests/support/Finger.hpp"

namespace shala_test {

// Horizontal swipes across the board at these heights split the current
// ingredient's pieces once each (the ingredients are about 400 high, all
// round the board's middle).
inline const std::vector<double> kChopRows = {500, 420, 580, 460, 540, 380, 620};
// Where such a swipe begins and ends, across the whole board.
constexpr double kChopFromX = 560, kChopToX = 1320;

// The dish of the bowl of chopped pieces waiting in the mixing step (a
// bowl's origin lies far above its dish, where it tips over the salad).
inline engine::Point bowlGrip(const game::ShaLaTask2& s, int i) {
    const auto& bowl = dynamic_cast<const engine::DisplayObjectContainer&>(*s.bowls[i]->member().clip);
    return test_support::Finger::centre(*bowl.getChildByName("dish"));
}

// Dressing n (1 salad dressing, 2 chili, 3 mustard) on its tray, on the stage.
inline engine::Point dressingAt(const game::ShaLaTask3& s, int n) {
    return s.tools->getChildByName("t" + std::to_string(n))->localToGlobal({0, 0});
}

}  // namespace shala_test
