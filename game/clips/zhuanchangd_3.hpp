#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// The intro clip on the application root's frame 2: it plays by itself and,
// at LAST_FRAME, stops and sends the bubbling event "LoadCompleted", on
// which the root shows the title.
class zhuanchangd_3 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "zhuanchangd_3";
    static constexpr const char* LOAD_COMPLETED = "LoadCompleted";
    static constexpr int LAST_FRAME = 80;

    void onCreated() override;

private:
    void onLastFrame();
};

}  // namespace game
