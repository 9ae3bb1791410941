#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// A text caption laid over buttons (library symbol "输入文本_1516"): its frame 1
// script lets every tap through to what lies below; neither it nor its
// children take pointer input.
class ShuRuWenBen_1516 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "输入文本_1516";

    void onCreated() override;

private:
    void onFrame1();
};

}  // namespace game
