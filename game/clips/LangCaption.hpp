#pragma once
#include <string_view>

#include "engine/display/MovieClip.hpp"

namespace engine {
class Library;
}

namespace game {

// A caption clip (one frame per language: 1 English, 2 simplified Chinese,
// 3 traditional Chinese) that shows, stopped, the frame of GameData::lang as
// soon as it is made. A language beyond the caption's frames shows frame 1.
class LangCaption : public engine::MovieClip {
public:
    // Binds the class to every symbol of the library whose name starts with
    // `prefix`. Bindings by name list what is loaded, so call it after the
    // library files are loaded.
    static void bindPrefix(engine::Library& library, std::string_view prefix);

    void onCreated() override;
};

}  // namespace game
