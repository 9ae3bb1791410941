#pragma once
#include "engine/display/MovieClip.hpp"

namespace game {

// The "more apps" caption: shown only on Android, where the links to the
// maker's other apps lead somewhere (frame 1 script).
class moreapp_txt_1480 : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "moreapp_txt_1480";

    void onCreated() override;

private:
    void onFrame1();
};

}  // namespace game
