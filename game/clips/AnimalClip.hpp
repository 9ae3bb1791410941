#pragma once
#include <array>
#include <string_view>

#include "engine/display/MovieClip.hpp"

namespace engine {
class Library;
}

namespace game {

// The timeline of one animal customer (or of the further customer clip). Its
// frame labels are "walk", "wait", "eat", "happy", "lajiao", "jieme", "leave"
// and "leaveAngry"; scripts on fixed frames report what has played as a
// bubbling ExEvent "CustomerEvent" whose object payload holds "action":
//
//   order frame      stops, then "prepare4order"
//   stop frame       stops only (the frame after the order talk)
//   eat frame        "EatComplete"
//   reaction frames  "HappyComplete", "LaJiaoComplete", "JieMeComplete"
//   exit frames      "LeaveComplete" (one at the end of each exit)
//
// Only the order and stop frames stop the clip; the customer controller stops
// it on the other reports. Each animal is one row of ANIMALS bound to its
// library symbol, so the clips differ only in their frame numbers.
class AnimalClip : public engine::MovieClip {
public:
    static constexpr const char* CUSTOMER_EVENT = "CustomerEvent";

    // The frames of one clip's scripts, as the editor numbers them.
    struct Frames {
        std::string_view symbol;
        int order;
        int stopOnly;
        int eatComplete;
        int happyComplete;
        int laJiaoComplete;
        int jieMeComplete;
        int leaveComplete;       // end of the happy exit ("leave")
        int leaveAngryComplete;  // end of the angry exit ("leaveAngry")
    };

    // Kinds 1..5 (fox, glasses dog, Old English sheepdog, panda, octopus) in
    // that order, then the further customer clip.
    static constexpr std::array<Frames, 6> ANIMALS = {{
        {"狐狸动画_73", 155, 214, 274, 346, 426, 490, 586, 661},
        {"狗动画_140", 154, 218, 280, 358, 438, 509, 623, 710},
        {"古牧狗动画_306", 161, 222, 310, 381, 460, 527, 629, 729},
        {"熊猫动画_342", 157, 217, 290, 361, 450, 511, 596, 681},
        {"章鱼动画_384", 139, 200, 324, 403, 490, 558, 618, 678},
        {"tabo_动画_427", 139, 200, 324, 403, 491, 553, 613, 673},
    }};

    explicit AnimalClip(const Frames& frames) : frames_(frames) {}

    // Binds every row of ANIMALS to its symbol.
    static void bindAll(engine::Library& library);

    const Frames& frames() const { return frames_; }

    void onCreated() override;

private:
    // Dispatches the bubbling report with that action.
    void report(std::string_view action);
    void script(int frame, bool stops, std::string_view action);

    Frames frames_;
};

}  // namespace game
